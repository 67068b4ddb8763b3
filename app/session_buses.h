#pragma once

#include <functional>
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

BusChoice chooseBuses(const SessionBusAddresses& addresses, const BusProbes& probe);
