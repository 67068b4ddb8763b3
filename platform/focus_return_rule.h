#pragma once

#include "desktop_focus.h"

// What a window asking for the keyboard does when the desktop says the keyboard has moved: wait, ask
// again, or end.
enum class AskStep { Wait, AskAgain, End };

// What it knows besides where the keyboard is now: whether it began as a box or window over the window
// closed, the other program's window that had the keyboard when it began (0 for none), and whether the
// window has had the keyboard since.
struct AskingState {
    bool beganAtAClose = false;
    std::uintptr_t otherWindowAtStart = 0;
    bool windowHadTheKeyboard = false;
};

// A window that the user turned to keeps the keyboard, once the window has had it. Before that, the
// window asks past another window of the program (the main window, as About shows over it; without it:
// focus_after_window_manager_killed), the window of another program that had the keyboard before the
// program's window showed (the terminal it was started from, say; no test fails without it: the guide's
// workaround table) and, when a box or window closes, the one the window manager hands it to in that
// moment (xfwm4 gives it to the window under the pointer; without it: new_window_gets_keyboard_under_openbox);
// but not past another program's window that the user turned to. The keyboard with no window is asked
// for, before and after: openbox took it to none just after the window had it, in keyboard_bursts on two
// loaded cores, which no longer fails without it (the guide's workaround table).
constexpr AskStep nextAskStep(const DesktopFocus& now, const AskingState& state)
{
    switch (now.holder) {
    case DesktopFocus::Holder::OtherProgram: {
        const bool notTurnedToYet = !state.windowHadTheKeyboard
                                    && (state.beganAtAClose || now.otherWindow == state.otherWindowAtStart);
        return notTurnedToYet ? AskStep::AskAgain : AskStep::End;
    }
    case DesktopFocus::Holder::AnotherOfThisProgram:
        return state.windowHadTheKeyboard ? AskStep::End : AskStep::AskAgain;
    case DesktopFocus::Holder::ThisWindow:
        return AskStep::Wait;
    case DesktopFocus::Holder::NoWindow:
        break;
    }
    return AskStep::AskAgain;
}
