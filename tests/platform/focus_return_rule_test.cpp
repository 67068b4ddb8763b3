/*
 * Checks the two decisions behind a window's asks for the keyboard: nextAskStep, which says
 * whether to ask again, wait or end, and askTime, which says what time an ask carries. Both are
 * given plain values, a DesktopFocus for where the keyboard is and an AskingState for what the
 * asking window has been through, so no X server or real window is needed. The cases turn on the
 * order of a few desktop times: the event served, the withdrawal of a closed box, the moment the
 * other window got the keyboard and the user's last press.
 */
#include "focus_return_rule.h"

#include <gtest/gtest.h>

namespace {

using Holder = DesktopFocus::Holder;

constexpr std::uintptr_t Browser = 0x2200003;

// The desktop's time of the user's key or click that an ask serves, and of the window manager's
// withdrawal of the box that closed, a little later (over a slow link, two trips later).
constexpr std::uint32_t Event = 10'000;
// The 100 ms after Event leave room for times between the close and the withdrawal. Withdrawn -
// HandOff stays at or after Event only while HandOff is at most 100; beyond that, its row would
// describe a window that had the keyboard before the close.
constexpr std::uint32_t Withdrawn = 10'100;
// Taken from the rule's own constant, so the boundary rows move with it. Both ends are inclusive:
// exactly HandOff before or after the withdrawal still counts as the window manager's doing, one
// millisecond more does not.
constexpr std::uint32_t HandOff = WindowManagerHandOffMilliseconds;

// Another program's window that got the keyboard at the desktop time since.
constexpr DesktopFocus otherProgramSince(std::uint32_t since, std::uint32_t withdrawn = Withdrawn)
{
    // userPressed and time keep their defaults, so rows with a press write out the whole
    // DesktopFocus. The withdrawal is filled in even for windows that were merely shown, where
    // beganAtAClose is left out.
    return {.holder = Holder::OtherProgram, .otherWindow = Browser, .since = since, .withdrawn = withdrawn};
}

struct Move {
    // Printed when the row fails. Many of these continue the sentence of the row above ("and so is
    // one", "but not once"), so moving or inserting a row can change what they say.
    const char* what;
    DesktopFocus now;
    // eventServed is the time that later changes are measured against; windowHadTheKeyboard turns
    // several otherwise equal rows from AskAgain to End.
    AskingState state;
    // End leaves the keyboard with whoever has it, AskAgain tries once more, and Wait is expected
    // only where the window already holds it.
    AskStep expected;
};

// The moves in which a window could take the keyboard from a window the user turned to, or be left
// without it when the window manager did not give it. Fields left out keep their defaults: the window
// has just been shown and has not had the keyboard.
constexpr Move Moves[] = {
    {.what = "another program's window that got the keyboard after the window was asked for keeps it",
     .now = otherProgramSince(Event + 1),
     .state = {.eventServed = Event},
     .expected = AskStep::End},
    {.what = "the terminal that had the keyboard before the window was asked for is asked past",
     .now = otherProgramSince(Event - 1),
     .state = {.eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "and so is one that had it before the program heard any change (the program's start)",
     .now = otherProgramSince(0),
     .state = {.eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "but not once the user has pressed a key or button after the window was asked for: the terminal clicked",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser, .since = Event - 1, .userPressed = Event + 1},
     .state = {.eventServed = Event},
     .expected = AskStep::End},
    {.what = "a press before the window was asked for is the one that started the program",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser, .since = Event - 1, .userPressed = Event - 1},
     .state = {.eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "but not once the window has had the keyboard: the user went back to it",
     .now = otherProgramSince(Event - 1),
     .state = {.eventServed = Event, .windowHadTheKeyboard = true},
     .expected = AskStep::End},
    {.what = "the window a window manager handed the keyboard to as it withdrew a box that closed is asked past",
     .now = otherProgramSince(Withdrawn),
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "unless the user has pressed a key or button since the close: at work in the window handed over",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser, .since = Withdrawn, .withdrawn = Withdrawn,
             .userPressed = Event + 1},
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::End},
    {.what = "the press that closed the box is no such press",
     .now = {.holder = Holder::OtherProgram, .otherWindow = Browser, .since = Withdrawn, .withdrawn = Withdrawn,
             .userPressed = Event},
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "just after the withdrawal, within the window manager's turn",
     .now = otherProgramSince(Withdrawn + HandOff),
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "and just before it",
     .now = otherProgramSince(Withdrawn - HandOff),
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "a program the user started or clicked after the window manager's turn keeps it",
     .now = otherProgramSince(Withdrawn + HandOff + 1),
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::End},
    {.what = "and so does one the user clicked before the close reached the window manager",
     .now = otherProgramSince(Withdrawn - HandOff - 1),
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::End},
    {.what = "in the same millisecond as the key that closed it",
     .now = otherProgramSince(Event, Event),
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "a withdrawal from before the close is no hand-over of this close",
     .now = otherProgramSince(Event - 1, Event - 1),
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::End},
    {.what = "nor is one that had the keyboard before the close",
     .now = otherProgramSince(Event - 1),
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::End},
    {.what = "nor the window handed over, once the window below has had the keyboard: the user turned to it",
     .now = otherProgramSince(Withdrawn),
     .state = {.beganAtAClose = true, .eventServed = Event, .windowHadTheKeyboard = true},
     .expected = AskStep::End},
    {.what = "the desktop's clock wraps: a window that got the keyboard just after it did came after the ask",
     .now = otherProgramSince(0x10),
     .state = {.eventServed = 0xffff'ff00},
     .expected = AskStep::End},
    {.what = "the main window that kept the keyboard as About showed is asked past",
     .now = {.holder = Holder::AnotherOfThisProgram},
     .state = {.eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "but not once About has had the keyboard: the user turned to the main window",
     .now = {.holder = Holder::AnotherOfThisProgram},
     .state = {.eventServed = Event, .windowHadTheKeyboard = true},
     .expected = AskStep::End},
    {.what = "the keyboard with no window is asked for",
     .now = {.holder = Holder::NoWindow},
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "also after the user pressed a key or button elsewhere, where no window took it",
     .now = {.holder = Holder::NoWindow, .userPressed = Event + 1},
     .state = {.beganAtAClose = true, .eventServed = Event},
     .expected = AskStep::AskAgain},
    {.what = "also after the window has had it, when the window manager took it away to none",
     .now = {.holder = Holder::NoWindow},
     .state = {.beganAtAClose = true, .eventServed = Event, .windowHadTheKeyboard = true},
     .expected = AskStep::AskAgain},
    {.what = "the keyboard in the window stays there",
     .now = {.holder = Holder::ThisWindow},
     .state = {.beganAtAClose = true, .eventServed = Event, .windowHadTheKeyboard = true},
     .expected = AskStep::Wait},
};

// Times are compared across the wrap of the 32-bit clock. In the wrap row the event is at
// 0xffffff00 and the other window got the keyboard at 0x10; the unsigned difference is 0x110, so
// it came 272 ms after the ask and keeps the keyboard. A plain comparison would put it long before
// the ask and take the keyboard from it.
TEST(FocusReturnRule, LeavesTheKeyboardWithAWindowTheUserTurnedTo)
{
    // A failed row does not stop the loop, so one run reports every row that disagrees.
    for (const Move& move : Moves)
        EXPECT_EQ(nextAskStep(move.now, move.state), move.expected) << move.what;
}

// An ask carries the time of the user's key or click it serves; past a window the window manager handed
// the keyboard to, that of the hand-over, which the window manager takes as that window's last use.
TEST(FocusReturnRule, AsksWithTheTimeOfWhatItServes)
{
    // The same event in both states; only beganAtAClose differs, and with it whether another
    // program's window can count as handed the keyboard.
    const AskingState shown{.eventServed = Event};
    const AskingState closed{.beganAtAClose = true, .eventServed = Event};
    // The reading's own time, 10,500, is not used: the ask keeps the 10,000 of the event it
    // serves.
    EXPECT_EQ(askTime({.holder = Holder::NoWindow, .time = Event + 500}, shown), Event);
    EXPECT_EQ(askTime(otherProgramSince(Event - 1), shown), Event) << "the terminal, asked past";
    // A withdrawal alone does not change the time. With no window holding the keyboard there is no
    // hand-over to get past, so the answer is still 10,000.
    EXPECT_EQ(askTime({.holder = Holder::NoWindow, .time = Event + 500, .withdrawn = Withdrawn}, closed), Event);
    // The time is that of the other window getting the keyboard, 10,102, not the withdrawal's
    // 10,100. An ask at 10,000 would be older than that window's last use.
    EXPECT_EQ(askTime(otherProgramSince(Withdrawn + 2), closed), Withdrawn + 2) << "past the hand-over";
    // The hand-over may also come before the withdrawal is heard: 10,098 is still later than the
    // event and is used as it stands.
    EXPECT_EQ(askTime(otherProgramSince(Withdrawn - 2), closed), Withdrawn - 2) << "past the hand-over";
    // The close, the withdrawal and the hand-over all fall at 10,000, so equal times must not push
    // the ask to any other value.
    EXPECT_EQ(askTime(otherProgramSince(Event, Event), closed), Event) << "a hand-over in the close's millisecond";
}

} // namespace
