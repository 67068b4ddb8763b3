#pragma once

#include "desktop_focus.h"

// What a window's focus watch does at one look: nothing yet, ask for the focus again, or end for good.
enum class WatchStep { Wait, AskAgain, End };

// What the watch knows besides the desktop's answer: whether it began as a box or window over its window
// closed, the other program's window that had the keyboard when it began (0 for none), whether one of the
// program's windows has had the keyboard since (for a watch begun at a close, since the close), whether a
// box of the program is open (it has the say then), and, for a platform that does not say, whether Qt sees
// none of the program's shown windows with the keyboard; and how many looks in a row, this one with them,
// have found the keyboard with no window since the program had it.
struct WatchState {
    bool beganAtAClose = false;
    std::uintptr_t otherWindowAtStart = 0;
    bool programHadFocus = false;
    bool boxOpen = false;
    bool qtSeesNoProgramFocus = false;
    int noWindowLooks = 0;
};

// Once the program has had the keyboard, no window with it is most often a moment on its way to the
// window the user clicked (openbox names no window active until that program has taken the keyboard,
// which on a busy machine takes a while): the watch asks only when it stays so for this many looks, which
// come further apart the busier the machine is.
constexpr int NoWindowLooksBeforeAsking = 4;

// A window of another program that the user turned to keeps the keyboard. Not yet turned to are the window
// that had it before the program's window showed (the terminal it was started from, say) and, when a box
// or window closes, the one the window manager hands it to in that moment (xfwm4 gives it to the window
// under the pointer): the watch asks past them until the program has had the keyboard once.
constexpr WatchStep nextWatchStep(const DesktopFocus& now, const WatchState& state)
{
    const bool notTurnedToYet = !state.programHadFocus
                                && (state.beganAtAClose || now.otherWindow == state.otherWindowAtStart);
    if (now.holder == DesktopFocus::Holder::OtherProgram && !notTurnedToYet)
        return WatchStep::End;
    if (state.boxOpen)
        return WatchStep::Wait;
    switch (now.holder) {
    case DesktopFocus::Holder::OtherProgram:
        return WatchStep::AskAgain;
    case DesktopFocus::Holder::NoWindow:
        return state.programHadFocus && state.noWindowLooks < NoWindowLooksBeforeAsking ? WatchStep::Wait
                                                                                         : WatchStep::AskAgain;
    case DesktopFocus::Holder::ThisProgram:
        return WatchStep::Wait;
    case DesktopFocus::Holder::Unknown:
        break;
    }
    return state.qtSeesNoProgramFocus ? WatchStep::AskAgain : WatchStep::Wait;
}
