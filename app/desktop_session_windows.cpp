#include "desktop_session.h"

// Windows always has its one desktop, which Qt reaches by itself, and no session buses.
DesktopSessionStart DesktopSessionStart::prepare(const std::string&)
{
    return {};
}

DesktopSessionStart::Settled DesktopSessionStart::finish()
{
    return {};
}
