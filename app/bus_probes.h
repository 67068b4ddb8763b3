#pragma once

#include "session_buses.h"

#include <string>

// The real looks at the session's buses, each bounded in time, through libdbus, with the accessibility bus
// that the X display names (empty for none).
BusProbes busProbes(const std::string& accessibilityBusOnDisplay);
