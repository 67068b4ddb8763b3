/*
 * Gives a notice just for platform names that begin with "wayland".
 */
#include "platform_notice.h"

std::optional<std::string> platformNotice(const std::string& platformName)
{
    // Searching from position 0 makes rfind a prefix test: "wayland-egl" yields 0, "xcb" yields
    // npos.
    if (platformName.rfind("wayland", 0) != 0)
        return std::nullopt;
    return "oraculon: on Wayland the desktop places the windows and lists each in its taskbar; under X11 (or "
           "XWayland) they keep their places, and the main window and About stay out of the taskbar";
}
