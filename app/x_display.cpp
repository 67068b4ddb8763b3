#include "x_display.h"

#ifdef ORACULON_X11
#include <xcb/xcb.h>
#endif

XDisplayProbe xDisplayProbe()
{
#ifdef ORACULON_X11
    return [](const std::string& display) {
        xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
        const bool answers = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return answers;
    };
#else
    return {};
#endif
}
