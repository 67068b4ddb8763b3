#pragma once

#include <functional>
#include <optional>
#include <string>

// Where the program's windows can be shown, decided before Qt starts, so that a missing display is one
// plain line for the user rather than an abort.

// What the session tells about its displays; empty strings where a variable is unset.
struct DesktopSession {
    // QT_QPA_PLATFORM, or the -platform option: the user's own choice, which is left as it is.
    std::string chosenPlatform;
    std::string x11Display;
    std::string waylandDisplay;
};

// Whether an X server accepts a connection on a display name.
using XDisplayProbe = std::function<bool(const std::string& display)>;

struct DisplayChoice {
    // The platform to ask Qt for; empty leaves the choice to Qt.
    std::string platform;
    // Why no window can be shown, as one line for the user; empty when the program can go on.
    std::optional<std::string> problem;
};

// Prefers X11 wherever an X server answers, also on a Wayland desktop (XWayland): the windows' placement
// and their absence from the taskbar are X11 features.
DisplayChoice chooseDisplay(const DesktopSession& session, const XDisplayProbe& xDisplayAnswers);
