#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program settles about the desktop before Qt starts: where its windows can be shown, and which
// of the session's services Qt may use.
struct DesktopSessionStart {
    // Why no window can be shown, as one line for the user; empty when the program can go on.
    std::optional<std::string> problem;
    // Lines for the user about what the run goes without.
    std::vector<std::string> notices;
};

// platformOption: Qt's -platform option from the command line, empty when none was given. May set
// environment variables that Qt reads when it starts.
DesktopSessionStart prepareDesktopSession(const std::string& platformOption);
