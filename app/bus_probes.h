#pragma once

#include "session_buses.h"

#include <string>

// The real looks at the session's buses, each bounded in time, through libdbus; and the X display's root
// window for the accessibility bus it names. Built without libdbus, the program takes every bus that has
// an address to answer, as Qt does.
BusProbes busProbes(const std::string& x11Display);
