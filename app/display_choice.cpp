/*
 * Settles the platform by the first rule that holds: the user's own choice, an X server that
 * answers, a Wayland display left to Qt, and otherwise a problem line.
 */
#include "display_choice.h"

DisplayChoice chooseDisplay(const DesktopSession& session, const XDisplayProbe& xDisplayAnswers)
{
    if (!session.chosenPlatform.empty())
        return {};
    if (!session.x11Display.empty()) {
        if (xDisplayAnswers(session.x11Display))
            return {"xcb", std::nullopt};
    }
    // With DISPLAY=:0 unanswered but WAYLAND_DISPLAY set, the run still goes on from here.
    if (!session.waylandDisplay.empty())
        return {};
    if (!session.x11Display.empty()) {
        return {{}, "oraculon: cannot show its window: no X server answers on DISPLAY=" + session.x11Display +
                        "; start it from your desktop session, or point DISPLAY at a running X server"};
    }
    return {{}, "oraculon: needs a graphical desktop to show its window; start it from your desktop session, or set "
                "DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to the desktop's display"};
}
