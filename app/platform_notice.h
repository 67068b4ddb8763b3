#pragma once

#include <optional>
#include <string>

// What the windows give up on the platform Qt shows them on, as one line for the user; none where they
// keep all of their design. The main window's and About's places and their absence from the taskbar are
// X11 features: a Wayland desktop places every window itself and lists each one.
std::optional<std::string> platformNotice(const std::string& platformName);
