#include "x_display.h"

#ifdef ORACULON_X11
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

// The root window's AT_SPI_BUS, which the accessibility bus launcher sets to its bus's address.
std::string accessibilityBusOnRoot(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    constexpr char name[] = "AT_SPI_BUS";
    const Owned<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr), &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE || screens.rem == 0)
        return {};
    const Owned<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, screens.data->root, atom->atom, XCB_ATOM_STRING, 0, 1024),
                               nullptr),
        &std::free);
    if (!property)
        return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
}

} // namespace
#endif

XDisplayProbe xDisplayProbe([[maybe_unused]] std::string& accessibilityBus)
{
#ifdef ORACULON_X11
    return [&accessibilityBus](const std::string& display) {
        int screenNumber = 0;
        xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
        const bool answers = xcb_connection_has_error(connection) == 0;
        if (answers)
            accessibilityBus = accessibilityBusOnRoot(connection, screenNumber);
        xcb_disconnect(connection);
        return answers;
    };
#else
    return {};
#endif
}
