#include "session_buses.h"

namespace {

constexpr char ScreenReadersLost[] = "screen readers cannot reach this run";

std::string lineAbout(const std::string& bus, BusAnswer answer, const std::string& consequence)
{
    const char* what = answer == BusAnswer::Silent ? "did not answer" : "cannot be reached";
    return "oraculon: " + bus + " " + what + "; going on without it: " + consequence;
}

} // namespace

BusChoice chooseBuses(const SessionBusAddresses& addresses, const BusProbes& probe)
{
    BusChoice choice;
    const auto leaveOutAccessibility = [&choice](const std::string& bus, BusAnswer answer) {
        choice.environment.emplace_back("AT_SPI_BUS_ADDRESS", NoBus);
        choice.notices.push_back(lineAbout(bus, answer, ScreenReadersLost));
    };

    // An accessibility bus named by the session is the only one Qt looks at.
    const bool accessibilityNamed = !addresses.accessibility.empty();
    if (accessibilityNamed) {
        const BusAnswer answer = probe.accessibilityBus(addresses.accessibility);
        if (answer != BusAnswer::Answered)
            leaveOutAccessibility("the accessibility bus (AT_SPI_BUS_ADDRESS)", answer);
    }

    // Without an address, the D-Bus library would start a session bus of its own that outlives the program.
    if (addresses.session.empty()) {
        choice.environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", NoBus);
        if (!accessibilityNamed)
            choice.notices.push_back(std::string("oraculon: no D-Bus session bus; going on without it: ") + ScreenReadersLost);
        return choice;
    }
    const SessionBusLook session = probe.sessionBus(addresses.session);
    if (session.bus != BusAnswer::Answered) {
        choice.environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", NoBus);
        choice.notices.push_back(
            lineAbout("the D-Bus session bus", session.bus, accessibilityNamed ? "desktop services" : ScreenReadersLost));
        return choice;
    }
    if (accessibilityNamed)
        return choice;

    switch (session.launcher) {
    case BusAnswer::Answered:
        if (const BusAnswer answer = probe.accessibilityBus(session.accessibilityAddress); answer != BusAnswer::Answered)
            leaveOutAccessibility("the accessibility bus", answer);
        break;
    case BusAnswer::Silent:
        // Qt would ask the launcher and wait. Sending Qt straight to the bus that the display names does not
        // help: Qt connects there but never turns its accessibility on.
        leaveOutAccessibility("the accessibility bus launcher", BusAnswer::Silent);
        break;
    case BusAnswer::Unreachable:
        // Qt then looks only at the display.
        if (const std::string onDisplay = probe.accessibilityAddressOnDisplay(); !onDisplay.empty()) {
            if (const BusAnswer answer = probe.accessibilityBus(onDisplay); answer != BusAnswer::Answered)
                leaveOutAccessibility("the accessibility bus", answer);
        }
        break;
    }
    return choice;
}
