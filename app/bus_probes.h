#pragma once

#include "session_buses.h"

#include <string>

// The real looks at the session's buses, each bounded in time, through libdbus, with the accessibility bus
// that the X display names (empty for none). Built without libdbus, the program takes every bus that has
// an address to answer, as Qt does.
BusProbes busProbes(const std::string& accessibilityBusOnDisplay);
