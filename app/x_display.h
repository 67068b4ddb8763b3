#pragma once

#include "display_choice.h"

// Tries a connection to the X server and closes it again; empty where the program is built without X11.
XDisplayProbe xDisplayProbe();
