/*
 * Runs nextWatchStep over a table of situations and checks whether the watch is to end, wait or
 * ask for the keyboard again. Each row joins who holds the keyboard now with the state of the
 * watch so far. The rule gets both as arguments, so one row does not depend on another.
 */
#include "focus_watch_rule.h"

#include <gtest/gtest.h>

namespace {

using Holder = DesktopFocus::Holder;

// Two different window ids, so that a row can tell the window that had the keyboard earlier from
// one the user turned to since.
constexpr std::uintptr_t Terminal = 0x1400007;
constexpr std::uintptr_t Browser = 0x2200003;

// The state lists, in order: whether the window has closed, the window that had the keyboard
// before (0 for none), whether the program has had it, whether a box is open, whether Qt sees no
// window of the program with it, and for how many looks no window has had it.
struct Look {
    const char* what;
    DesktopFocus now;
    WatchState state;
    WatchStep expected;
};

// The cases in which a watch could take the keyboard from a program the user turned to, or leave the
// program's window without it when the window manager did not give it.
constexpr bool Shown = false;
constexpr bool Closed = true;

// Neighbouring rows often differ in one field. Terminal holding the keyboard ends the watch once
// the program has had it, but leads to asking again if it has not. The descriptions read on from
// row to row ("but once...", "only when..."), so moving a row can change what its text says.
constexpr Look Looks[] = {
    {"another program's window that the user turned to keeps the keyboard",
     {Holder::OtherProgram, Browser}, {Shown, Terminal, true, false, false}, WatchStep::End},
    {"even one that the user turned to before the window manager gave the new window the keyboard",
     {Holder::OtherProgram, Browser}, {Shown, Terminal, false, false, false}, WatchStep::End},
    {"the window that had it before the program's window showed, once the program has had it",
     {Holder::OtherProgram, Terminal}, {Shown, Terminal, true, false, false}, WatchStep::End},
    {"after a close, once the window below has had it",
     {Holder::OtherProgram, Browser}, {Closed, 0, true, false, false}, WatchStep::End},
    {"even while a box of the program is open",
     {Holder::OtherProgram, Browser}, {Shown, 0, true, true, false}, WatchStep::End},
    {"a window manager that did not hand the keyboard to the new window is asked again",
     {Holder::OtherProgram, Terminal}, {Shown, Terminal, false, false, false}, WatchStep::AskAgain},
    {"a window manager that handed it to another program as a box closed is asked again",
     {Holder::OtherProgram, Browser}, {Closed, 0, false, false, false}, WatchStep::AskAgain},
    {"the keyboard with no window is asked for",
     {Holder::NoWindow, 0}, {Closed, 0, false, false, false}, WatchStep::AskAgain},
    {"but once the program has had it, not at once: the user may be on the way to another program",
     {Holder::NoWindow, 0}, {Closed, 0, true, false, false, 1}, WatchStep::Wait},
    {"only when no window has had it for a few looks",
     {Holder::NoWindow, 0}, {Shown, 0, true, false, false, NoWindowLooksBeforeAsking}, WatchStep::AskAgain},
    {"but not while a box is open, which has the say",
     {Holder::NoWindow, 0}, {Shown, 0, true, true, false}, WatchStep::Wait},
    {"the keyboard in one of the program's windows stays there",
     {Holder::ThisProgram, 0}, {Closed, 0, true, false, true}, WatchStep::Wait},
    {"where the platform does not say, Qt's view decides: no window of the program has it",
     {Holder::Unknown, 0}, {Shown, 0, true, false, true}, WatchStep::AskAgain},
    {"where the platform does not say, Qt's view decides: one has it",
     {Holder::Unknown, 0}, {Shown, 0, true, false, false}, WatchStep::Wait},
};

TEST(FocusWatchRule, LeavesTheKeyboardWithAProgramTheUserTurnedTo)
{
    for (const Look& look : Looks)
        EXPECT_EQ(nextWatchStep(look.now, look.state), look.expected) << look.what;
}

} // namespace
