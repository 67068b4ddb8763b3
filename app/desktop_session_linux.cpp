#include "desktop_session.h"

#include "bus_probes.h"
#include "display_choice.h"
#include "session_buses.h"
#include "x_display.h"

#ifdef ORACULON_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>
#include <future>
#include <system_error>
#include <utility>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

struct SessionLook {
    DisplayChoice display;
    BusChoice buses;
};

// Asks the display and the buses; it only reads the environment, and sets nothing.
SessionLook lookAtSession(const DesktopSession& displays, const SessionBusAddresses& buses)
{
    std::string accessibilityBusOnDisplay;
    SessionLook look{chooseDisplay(displays, xDisplayProbe(accessibilityBusOnDisplay)), {}};
#ifndef ORACULON_SESSION_BUSES_UNASKED
    if (!look.display.problem)
        look.buses = chooseBuses(buses, busProbes(accessibilityBusOnDisplay));
#else
    // The start-up benchmark's build that leaves the buses to Qt, to show what asking them costs and saves.
    static_cast<void>(buses);
#endif
    return look;
}

// fontconfig is started here, before Qt, so it is finished here too, when the program ends: what Qt gives
// back at its end is not always all of it.
void startFontconfig()
{
#ifdef ORACULON_FONTCONFIG
    FcInit();
    std::atexit(FcFini);
#endif
}

} // namespace

DesktopSessionStart lookAtDesktopSession(const std::string& platformOption)
{
    const DesktopSession displays{platformOption.empty() ? environment("QT_QPA_PLATFORM") : platformOption,
                                  environment("DISPLAY"), environment("WAYLAND_DISPLAY")};
    const SessionBusAddresses buses{environment("DBUS_SESSION_BUS_ADDRESS"), environment("AT_SPI_BUS_ADDRESS")};
    // Most of the time spent on the display and the buses is waiting for their answers. Meanwhile this
    // thread reads the font configuration, which Qt would otherwise read later, at the same cost: a session
    // that answers at once then adds nothing to the wait for the first window. Neither side changes the
    // environment.
    SessionLook look;
#ifndef ORACULON_SESSION_ASKED_IN_TURN
    try {
        std::future<SessionLook> asking = std::async(std::launch::async, lookAtSession, displays, buses);
        startFontconfig();
        look = asking.get();
    } catch (const std::system_error&) {
        // No thread to be had: the same questions, one after the other.
        look = lookAtSession(displays, buses);
    }
#else
    // The start-up benchmark's build without the thread: the same work, one after the other.
    startFontconfig();
    look = lookAtSession(displays, buses);
#endif

    if (look.display.problem)
        return {look.display.problem, {}, {}};
    DesktopSessionStart start{std::nullopt, look.buses.notices, {}};
    // Qt's GTK platform theme starts GTK, whose own accessibility bridge would join the accessibility bus
    // beside Qt's: an empty second application for screen readers, a warning of GTK's where the bus is left
    // out, and, where no bus launcher runs yet, one started that outlives the program. GTK shows nothing
    // here, so its bridge is turned off.
    start.qtEnvironment.emplace_back("NO_AT_BRIDGE", "1");
    if (!look.display.platform.empty())
        start.qtEnvironment.emplace_back("QT_QPA_PLATFORM", look.display.platform);
    // A bus that does not answer at once is left out, so that nothing in Qt waits on it.
    for (const auto& variable : look.buses.environment)
        start.qtEnvironment.push_back(variable);
    return start;
}
