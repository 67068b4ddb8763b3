#include "session_buses.h"

#include <utility>

namespace {

constexpr char ScreenReadersLost[] = "screen readers cannot reach this run";

std::string lineAbout(const std::string& bus, BusAnswer answer, const std::string& consequence)
{
    const char* what = answer == BusAnswer::Silent ? "did not answer" : "cannot be reached";
    return "oraculon: " + bus + " " + what + "; going on without it: " + consequence;
}

} // namespace

SessionBusChoice chooseSessionBus(const SessionBusAddresses& addresses, const BusProbes& probe)
{
    SessionBusChoice result;
    BusChoice& choice = result.choice;

    // An accessibility bus named by the session is the only one Qt looks at.
    const bool accessibilityNamed = !addresses.accessibility.empty();
    if (accessibilityNamed)
        result.accessibility = AccessibilityBusCheck{addresses.accessibility, "the accessibility bus (AT_SPI_BUS_ADDRESS)", {}, false, true};

    // Without an address, the D-Bus library would start a session bus of its own that outlives the program.
    if (addresses.session.empty()) {
        choice.environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", NoBus);
        if (!accessibilityNamed)
            choice.notices.push_back(std::string("oraculon: no D-Bus session bus; going on without it: ") + ScreenReadersLost);
        return result;
    }
    const SessionBusLook session = probe.sessionBus(addresses.session);
    if (session.bus != BusAnswer::Answered) {
        choice.environment.emplace_back("DBUS_SESSION_BUS_ADDRESS", NoBus);
        choice.notices.push_back(
            lineAbout("the D-Bus session bus", session.bus, accessibilityNamed ? "desktop services" : ScreenReadersLost));
        return result;
    }
    if (accessibilityNamed)
        return result;

    switch (session.launcher) {
    case BusAnswer::Answered:
        result.accessibility = AccessibilityBusCheck{session.accessibilityAddress, "the accessibility bus", {}, false, false};
        break;
    case BusAnswer::Silent:
        // Qt would ask the launcher and wait. The bus it started may still answer where the display names it,
        // and then Qt is sent there directly.
        result.accessibility =
            AccessibilityBusCheck{probe.accessibilityAddressOnDisplay(), "the accessibility bus launcher", BusAnswer::Silent, true, false};
        break;
    case BusAnswer::Unreachable:
        // Qt then looks only at the display.
        if (std::string onDisplay = probe.accessibilityAddressOnDisplay(); !onDisplay.empty())
            result.accessibility = AccessibilityBusCheck{std::move(onDisplay), "the accessibility bus", {}, false, false};
        break;
    }
    return result;
}

BusAnswer askAccessibilityBus(const AccessibilityBusCheck& check, const BusProbes& probe)
{
    return check.address.empty() ? BusAnswer::Unreachable : probe.accessibilityBus(check.address);
}

BusChoice settleAccessibilityBus(SessionBusChoice session, BusAnswer answer)
{
    BusChoice choice = std::move(session.choice);
    if (!session.accessibility)
        return choice;
    const AccessibilityBusCheck& check = *session.accessibility;
    if (answer == BusAnswer::Answered) {
        if (check.sendQtThere)
            choice.environment.emplace_back("AT_SPI_BUS_ADDRESS", check.address);
        return choice;
    }
    const std::string notice = lineAbout(check.bus, check.toldAs.value_or(answer), ScreenReadersLost);
    choice.environment.emplace(check.named ? choice.environment.begin() : choice.environment.end(), "AT_SPI_BUS_ADDRESS", NoBus);
    choice.notices.insert(check.named ? choice.notices.begin() : choice.notices.end(), notice);
    return choice;
}

BusChoice chooseBuses(const SessionBusAddresses& addresses, const BusProbes& probe)
{
    SessionBusChoice session = chooseSessionBus(addresses, probe);
    const BusAnswer answer = session.accessibility ? askAccessibilityBus(*session.accessibility, probe) : BusAnswer::Unreachable;
    return settleAccessibilityBus(std::move(session), answer);
}
