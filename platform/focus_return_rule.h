#pragma once

#include "desktop_focus.h"

// What a window asking for the keyboard does when the desktop says the keyboard has moved: wait, ask
// again, or end.
enum class AskStep { Wait, AskAgain, End };

// What it knows besides where the keyboard is now: whether it began as a box or window over the window
// closed, the desktop's time of the event the ask serves, and whether the window has had the keyboard
// since.
struct AskingState {
    bool beganAtAClose = false;
    std::uint32_t eventServed = 0;
    bool windowHadTheKeyboard = false;
};

// How far apart a window manager's withdrawal of a window that closed and its own handing of the keyboard
// to another window can be: both come in its handling of the close (xfwm4 gives the keyboard to the window
// under the pointer, openbox to the window that had it last), within a millisecond on the display.
constexpr std::uint32_t WindowManagerHandOffMilliseconds = 20;

// Whether desktop time a comes before b, on a clock that wraps after 49 days; 0 (none heard) comes first.
constexpr bool before(std::uint32_t a, std::uint32_t b)
{
    return a == 0 ? b != 0 : static_cast<std::int32_t>(a - b) < 0;
}

// Whether another program's window got the keyboard from the window manager as it withdrew the window
// that closed: both come in its handling of the close, after the key or click that closed it.
constexpr bool handedOverAtTheClose(const DesktopFocus& now, const AskingState& state)
{
    return state.beganAtAClose && now.holder == DesktopFocus::Holder::OtherProgram && now.withdrawn != 0
           && !before(now.withdrawn, state.eventServed)
           && !before(now.since + WindowManagerHandOffMilliseconds, now.withdrawn)
           && !before(now.withdrawn + WindowManagerHandOffMilliseconds, now.since);
}

// A window of another program that got the keyboard after the event the ask serves keeps it, unless the
// window manager handed it over as it withdrew the window that closed (without it:
// other_program_keeps_focus_under_xfwm4); so does one the user turned to once the window had the keyboard,
// and any that holds it once the user has pressed a key or button after that event: a user at work there,
// though the keyboard did not move (the terminal clicked as the window shows, the window openbox handed
// it to as a box closed).
// One that had it before a window was shown is asked past: the terminal the program was started from (no
// test fails without it: the guide's workaround table). Before the window has had the keyboard, it asks
// past another window of the program (the main window, as About shows over it; without it:
// focus_after_window_manager_killed). The keyboard with no window is asked for, before and after: openbox
// took it to none just after the window had it, in keyboard_bursts on two loaded cores, which no longer
// fails without it (the guide's workaround table).
constexpr AskStep nextAskStep(const DesktopFocus& now, const AskingState& state)
{
    switch (now.holder) {
    case DesktopFocus::Holder::OtherProgram: {
        if (state.windowHadTheKeyboard || before(state.eventServed, now.userPressed))
            return AskStep::End;
        const bool hadItBefore = !state.beganAtAClose && before(now.since, state.eventServed);
        return hadItBefore || handedOverAtTheClose(now, state) ? AskStep::AskAgain : AskStep::End;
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

// The time an ask carries: that of the event it serves, or, past a window the window manager handed the
// keyboard to at the close, that of the hand-over, which such a window manager takes as the holder's own
// last use (xfwm4 refuses an ask older than it; without it: new_window_gets_keyboard_under_xfwm4). Never
// later than a click or key of the user's that came after.
constexpr std::uint32_t askTime(const DesktopFocus& now, const AskingState& state)
{
    if (handedOverAtTheClose(now, state) && before(state.eventServed, now.since))
        return now.since;
    return state.eventServed;
}
