/*
 * Feeds a table of desktop situations to nextWatchStep and compares the step that comes back: End,
 * AskAgain or Wait. A row pairs what one look found with what the watch remembers, and the
 * function gets both as plain values, so the rule is tested without opening a window. Rows share
 * no state, but several descriptions continue the sentence of the row above, so they read properly
 * only in this order.
 */
#include "focus_watch_rule.h"

#include <gtest/gtest.h>

namespace {

using Holder = DesktopFocus::Holder;

// The two ids must differ: while the program has not had the keyboard and the watch started from
// Terminal, finding Browser expects End and finding Terminal expects AskAgain.
constexpr std::uintptr_t Terminal = 0x1400007;
constexpr std::uintptr_t Browser = 0x2200003;

// The rows use designated initialisers, which C++ accepts only in declaration order, so reordering
// these members means reordering them in the rows too.
struct Look {
    const char* what;
    // Holder::Unknown lets qtSeesNoProgramFocus decide; with ThisProgram the same flag is set in a
    // row that still expects Wait.
    DesktopFocus now;
    // The same state can lead to different steps depending on the holder: with programHadFocus and
    // boxOpen set, another program's window expects End, but no window expects Wait. The
    // noWindowLooks limit is inclusive: a count equal to NoWindowLooksBeforeAsking expects
    // AskAgain, whereas 1 after a close expects Wait.
    WatchState state;
    WatchStep expected;
};

// The cases in which a watch could take the keyboard from a program the user turned to, or leave the
// program's window without it when the window manager did not give it. Fields left out keep their
// defaults: no other window at the start, the program has not had the keyboard, no box, Qt sees a
// window of the program with it, no looks without a window.
constexpr Look Looks[] = {
    {.what = "another program's window that the user turned to keeps the keyboard",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser},
     .state = {.otherWindowAtStart = Terminal, .programHadFocus = true},
     .expected = WatchStep::End},
    {.what = "even one that the user turned to before the window manager gave the new window the keyboard",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser},
     .state = {.otherWindowAtStart = Terminal},
     .expected = WatchStep::End},
    {.what = "the window that had it before the program's window showed, once the program has had it",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Terminal},
     .state = {.otherWindowAtStart = Terminal, .programHadFocus = true},
     .expected = WatchStep::End},
    {.what = "after a close, once the window below has had it",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser},
     .state = {.beganAtAClose = true, .programHadFocus = true},
     .expected = WatchStep::End},
    {.what = "even while a box of the program is open",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser},
     .state = {.programHadFocus = true, .boxOpen = true},
     .expected = WatchStep::End},
    {.what = "a window manager that did not hand the keyboard to the new window is asked again",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Terminal},
     .state = {.otherWindowAtStart = Terminal},
     .expected = WatchStep::AskAgain},
    {.what = "a window manager that handed it to another program as a box closed is asked again",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser},
     .state = {.beganAtAClose = true},
     .expected = WatchStep::AskAgain},
    {.what = "the keyboard with no window is asked for",
     .now = {.holder = Holder::NoWindow},
     .state = {.beganAtAClose = true},
     .expected = WatchStep::AskAgain},
    {.what = "but once the program has had it, not at once: the user may be on the way to another program",
     .now = {.holder = Holder::NoWindow},
     .state = {.beganAtAClose = true, .programHadFocus = true, .noWindowLooks = 1},
     .expected = WatchStep::Wait},
    {.what = "only when no window has had it for a few looks",
     .now = {.holder = Holder::NoWindow},
     .state = {.programHadFocus = true, .noWindowLooks = NoWindowLooksBeforeAsking},
     .expected = WatchStep::AskAgain},
    {.what = "but not while a box is open, which has the say",
     .now = {.holder = Holder::NoWindow},
     .state = {.programHadFocus = true, .boxOpen = true},
     .expected = WatchStep::Wait},
    {.what = "the keyboard in one of the program's windows stays there",
     .now = {.holder = Holder::ThisProgram},
     .state = {.beganAtAClose = true, .programHadFocus = true, .qtSeesNoProgramFocus = true},
     .expected = WatchStep::Wait},
    {.what = "where the platform does not say, Qt's view decides: no window of the program has it",
     .now = {.holder = Holder::Unknown},
     .state = {.programHadFocus = true, .qtSeesNoProgramFocus = true},
     .expected = WatchStep::AskAgain},
    {.what = "where the platform does not say, Qt's view decides: one has it",
     .now = {.holder = Holder::Unknown},
     .state = {.programHadFocus = true},
     .expected = WatchStep::Wait},
};

TEST(FocusWatchRule, LeavesTheKeyboardWithAProgramTheUserTurnedTo)
{
    // A mismatch does not stop the loop, so one run reports each failing row, and look.what tells
    // which row it was.
    for (const Look& look : Looks)
        EXPECT_EQ(nextWatchStep(look.now, look.state), look.expected) << look.what;
}

} // namespace
