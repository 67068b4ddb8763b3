#include "focus_return_rule.h"

#include <gtest/gtest.h>

namespace {

using Holder = DesktopFocus::Holder;

constexpr std::uintptr_t Terminal = 0x1400007;
constexpr std::uintptr_t Browser = 0x2200003;

struct Move {
    const char* what;
    DesktopFocus now;
    AskingState state;
    AskStep expected;
};

// The moves in which a window could take the keyboard from a window the user turned to, or be left
// without it when the window manager did not give it. Fields left out keep their defaults: the window
// has just been shown, with no other program's window holding the keyboard then, and has not had it.
constexpr Move Moves[] = {
    {.what = "another program's window that the user turned to keeps the keyboard",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser},
     .state = {.otherWindowAtStart = Terminal},
     .expected = AskStep::End},
    {.what = "the terminal that kept the keyboard as the window showed is asked past",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Terminal},
     .state = {.otherWindowAtStart = Terminal},
     .expected = AskStep::AskAgain},
    {.what = "but not once the window has had the keyboard: the user went back to it",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Terminal},
     .state = {.otherWindowAtStart = Terminal, .windowHadTheKeyboard = true},
     .expected = AskStep::End},
    {.what = "the window that a window manager handed the keyboard to as a box closed is asked past",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser},
     .state = {.beganAtAClose = true},
     .expected = AskStep::AskAgain},
    {.what = "but not once the window below has had the keyboard: the user turned to it",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser},
     .state = {.beganAtAClose = true, .windowHadTheKeyboard = true},
     .expected = AskStep::End},
    {.what = "the main window that kept the keyboard as About showed is asked past",
     .now = {.holder = Holder::AnotherOfThisProgram},
     .state = {},
     .expected = AskStep::AskAgain},
    {.what = "but not once About has had the keyboard: the user turned to the main window",
     .now = {.holder = Holder::AnotherOfThisProgram},
     .state = {.windowHadTheKeyboard = true},
     .expected = AskStep::End},
    {.what = "the keyboard with no window is asked for",
     .now = {.holder = Holder::NoWindow},
     .state = {.beganAtAClose = true},
     .expected = AskStep::AskAgain},
    {.what = "also after the window has had it, when the window manager took it away to none",
     .now = {.holder = Holder::NoWindow},
     .state = {.beganAtAClose = true, .windowHadTheKeyboard = true},
     .expected = AskStep::AskAgain},
    {.what = "the keyboard in the window stays there",
     .now = {.holder = Holder::ThisWindow},
     .state = {.beganAtAClose = true, .windowHadTheKeyboard = true},
     .expected = AskStep::Wait},
};

TEST(FocusReturnRule, LeavesTheKeyboardWithAWindowTheUserTurnedTo)
{
    for (const Move& move : Moves)
        EXPECT_EQ(nextAskStep(move.now, move.state), move.expected) << move.what;
}

} // namespace
