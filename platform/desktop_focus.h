#pragma once

#include <cstdint>

// Where the desktop says the keyboard is: with no window, with a shown window of this program, or with a
// window of another program, named so that a watch can tell a window the user has just turned to from
// the one that had the keyboard before. Unknown where the platform does not say (offscreen, Wayland).
struct DesktopFocus {
    enum class Holder { Unknown, NoWindow, ThisProgram, OtherProgram };
    Holder holder = Holder::Unknown;
    std::uintptr_t otherWindow = 0;
};

DesktopFocus desktopFocus();
