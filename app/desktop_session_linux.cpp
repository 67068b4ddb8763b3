#include "desktop_session.h"

#include "bus_probes.h"
#include "display_choice.h"
#include "session_buses.h"
#include "x_display.h"

#include <cstdlib>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

DesktopSessionStart DesktopSessionStart::prepare(const std::string& platformOption)
{
    DesktopSessionStart session;
    const std::string chosenPlatform = platformOption.empty() ? environment("QT_QPA_PLATFORM") : platformOption;
    std::string accessibilityBusOnDisplay;
    const DisplayChoice display = chooseDisplay({chosenPlatform, environment("DISPLAY"), environment("WAYLAND_DISPLAY")},
                                                xDisplayProbe(accessibilityBusOnDisplay));
    if (display.problem) {
        session.problem_ = display.problem;
        return session;
    }
    if (!display.platform.empty())
        ::setenv("QT_QPA_PLATFORM", display.platform.c_str(), 1);

    // A bus that does not answer at once is left out, so that nothing in Qt waits on it. Qt may use the
    // session bus while it starts, so that one is settled now; the accessibility bus is asked on a
    // thread of its own meanwhile. Nothing else changes the environment until its answer is in.
    BusProbes probes = busProbes(accessibilityBusOnDisplay);
    SessionBusChoice sessionBus = chooseSessionBus({environment("DBUS_SESSION_BUS_ADDRESS"), environment("AT_SPI_BUS_ADDRESS")}, probes);
    for (const auto& [name, value] : sessionBus.choice.environment)
        ::setenv(name.c_str(), value.c_str(), 1);
    sessionBus.choice.environment.clear();
    session.settled_ = std::async(std::launch::async, [probes = std::move(probes), sessionBus = std::move(sessionBus)]() mutable {
        const BusAnswer answer =
            sessionBus.accessibility ? askAccessibilityBus(*sessionBus.accessibility, probes) : BusAnswer::Unreachable;
        BusChoice choice = settleAccessibilityBus(std::move(sessionBus), answer);
        return Settled{std::move(choice.environment), std::move(choice.notices)};
    });
    return session;
}

DesktopSessionStart::Settled DesktopSessionStart::finish()
{
    return settled_.valid() ? settled_.get() : Settled{};
}
