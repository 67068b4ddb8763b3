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

DesktopSessionStart prepareDesktopSession(const std::string& platformOption)
{
    const std::string chosenPlatform = platformOption.empty() ? environment("QT_QPA_PLATFORM") : platformOption;
    std::string accessibilityBusOnDisplay;
    const DisplayChoice display = chooseDisplay({chosenPlatform, environment("DISPLAY"), environment("WAYLAND_DISPLAY")},
                                                xDisplayProbe(accessibilityBusOnDisplay));
    if (display.problem)
        return {display.problem, {}};
    if (!display.platform.empty())
        ::setenv("QT_QPA_PLATFORM", display.platform.c_str(), 1);
    // A bus that does not answer at once is left out, so that nothing in Qt waits on it.
    const BusChoice buses = chooseBuses({environment("DBUS_SESSION_BUS_ADDRESS"), environment("AT_SPI_BUS_ADDRESS")},
                                        busProbes(accessibilityBusOnDisplay));
    for (const auto& [name, value] : buses.environment)
        ::setenv(name.c_str(), value.c_str(), 1);
    return {std::nullopt, buses.notices};
}
