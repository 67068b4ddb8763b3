#pragma once

#include "display_choice.h"

#include <string>

// Tries a connection to the X server and closes it again.
// While connected it reads the accessibility bus that the root window names into accessibilityBus
// (empty where none is named), which saves the bus checks a second connection.
XDisplayProbe xDisplayProbe(std::string& accessibilityBus);
