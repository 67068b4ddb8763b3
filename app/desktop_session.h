#pragma once

#include <future>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the program settles about the desktop around Qt's start: before it, where the windows can be
// shown and whether Qt may use the session bus; while Qt starts, whether the accessibility bus answers,
// which Qt first uses when the first window is built.
class DesktopSessionStart {
public:
    // platformOption: Qt's -platform option from the command line, empty when none was given. May set
    // environment variables that Qt reads when it starts, and starts asking the accessibility bus.
    static DesktopSessionStart prepare(const std::string& platformOption);

    // Why no window can be shown, as one line for the user; empty when the program can go on.
    const std::optional<std::string>& problem() const { return problem_; }

    struct Settled {
        // Variables for Qt to read once it has started.
        std::vector<std::pair<std::string, std::string>> environment;
        // Lines for the user about what the run goes without.
        std::vector<std::string> notices;
    };
    // Waits for the accessibility bus's answer, within its time. Called once Qt has started and before
    // the first window is built.
    Settled finish();

private:
    std::optional<std::string> problem_;
    std::future<Settled> settled_;
};
