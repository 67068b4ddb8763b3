#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the program settles about the desktop before Qt starts: where its windows can be shown, and which
// of the session's services Qt may use.
struct DesktopSessionStart {
    // Why no window can be shown, as one line for the user; empty when the program can go on.
    std::optional<std::string> problem;
    // Lines for the user about what the run goes without.
    std::vector<std::string> notices;
    // The variables Qt reads when it starts, which decide what it connects to.
    std::vector<std::pair<std::string, std::string>> qtEnvironment;
};

// Asks the display and the session's buses what answers; reads the environment and sets nothing.
// platformOption: Qt's -platform option from the command line, empty when none was given.
DesktopSessionStart lookAtDesktopSession(const std::string& platformOption);

// Sets the environment Qt starts in, from what the look settled: the display, the buses left out (a bus
// that does not answer would hold the window up: session_faults) and GTK's reader bridge turned off (it
// would start a bus launcher that outlives the program: window_keys_with_gtk_theme). Before Qt starts.
void setQtEnvironment(const DesktopSessionStart& session);
