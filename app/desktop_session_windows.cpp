#include "desktop_session.h"

// Windows always has its one desktop, which Qt reaches by itself, and no session buses.
DesktopSessionStart lookAtDesktopSession(const std::string&)
{
    return {};
}
