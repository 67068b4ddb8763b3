#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The desktop session's D-Bus buses, looked at before Qt starts. Qt waits without end on a bus that
// accepts a connection and never answers; a bus that does not answer in a short time is left out of this
// run instead, and the user is told in one line what that costs.

// How a bus met its first request.
enum class BusAnswer { Answered, Silent, Unreachable };

// What the session bus said: whether it answers, and where the accessibility bus launcher on it
// says the accessibility bus is.
struct SessionBusLook {
    BusAnswer bus = BusAnswer::Unreachable;
    // Unreachable where no launcher runs on the session bus.
    BusAnswer launcher = BusAnswer::Unreachable;
    std::string accessibilityAddress;
};

struct BusProbes {
    std::function<SessionBusLook(const std::string& address)> sessionBus;
    std::function<BusAnswer(const std::string& address)> accessibilityBus;
    // The accessibility bus that the X display's root window names; empty where none does.
    std::function<std::string()> accessibilityAddressOnDisplay;
};

// DBUS_SESSION_BUS_ADDRESS and AT_SPI_BUS_ADDRESS; empty where unset.
struct SessionBusAddresses {
    std::string session;
    std::string accessibility;
};

struct BusChoice {
    // Variables to set before Qt starts, which decide what Qt connects to.
    std::vector<std::pair<std::string, std::string>> environment;
    // Each a line for standard error.
    std::vector<std::string> notices;
};

// The address that no library connects to: a bus left out of the run is pointed there.
inline constexpr char NoBus[] = "disabled:";

// An accessibility bus still to ask once the session bus has been looked at, and what its answer decides.
// Qt first uses that bus when the first window is built, so it can be asked while Qt starts.
struct AccessibilityBusCheck {
    // Empty where there is no bus to ask, which counts as no answer.
    std::string address;
    // How the line names the bus if it does not answer, and what it says of it where not the bus's own answer.
    std::string bus;
    std::optional<BusAnswer> toldAs;
    // An answer sends Qt to this bus, which Qt would not find by itself.
    bool sendQtThere = false;
    // The session named this bus itself: a line about it comes before one about the session bus.
    bool named = false;
};

// What the session bus decides, which Qt needs before it starts, and the accessibility bus left to ask.
struct SessionBusChoice {
    BusChoice choice;
    std::optional<AccessibilityBusCheck> accessibility;
};

SessionBusChoice chooseSessionBus(const SessionBusAddresses& addresses, const BusProbes& probe);

// Asks the bus of a check; no bus to ask is no answer.
BusAnswer askAccessibilityBus(const AccessibilityBusCheck& check, const BusProbes& probe);

// Adds what the accessibility bus's answer decides.
BusChoice settleAccessibilityBus(SessionBusChoice session, BusAnswer answer);

// All of it at once.
BusChoice chooseBuses(const SessionBusAddresses& addresses, const BusProbes& probe);
