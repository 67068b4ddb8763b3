/*
 * Checks how chooseDisplay picks a platform, or reports a problem, from a session's settings. The
 * probe for an X server is passed in as a function, so the cases need no running desktop.
 */
#include "display_choice.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An X server that answers only on ":0".
bool onlyDisplayZeroAnswers(const std::string& display)
{
    return display == ":0";
}

TEST(ChooseDisplay, PrefersAnAnsweringXServerAndLeavesTheUsersChoiceAlone)
{
    const struct {
        const char* session;
        DesktopSession environment;
        const char* platform;
    } cases[] = {
        {"X11 desktop", {"", ":0", ""}, "xcb"},
        {"Wayland desktop with XWayland", {"", ":0", "wayland-0"}, "xcb"},
        {"Wayland desktop without X server", {"", "", "wayland-0"}, ""},
        {"Wayland desktop whose X server is gone", {"", ":5", "wayland-0"}, ""},
        {"the user chose Wayland", {"wayland", ":0", "wayland-0"}, ""},
        {"the user chose a platform without any display", {"offscreen", "", ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session);
        const DisplayChoice choice = chooseDisplay(c.environment, onlyDisplayZeroAnswers);
        EXPECT_EQ(choice.platform, c.platform);
        // The streamed text is evaluated only when the check fails, which is when problem holds a
        // value to dereference.
        EXPECT_FALSE(choice.problem.has_value()) << *choice.problem;
    }
}

TEST(ChooseDisplay, WithoutADisplayTellsTheUserInOneLine)
{
    for (const DesktopSession& session : {DesktopSession{"", "", ""}, DesktopSession{"", ":5", ""}}) {
        SCOPED_TRACE(session.x11Display);
        const DisplayChoice choice = chooseDisplay(session, onlyDisplayZeroAnswers);
        // Leaves the test on failure, since the lines below dereference problem.
        ASSERT_TRUE(choice.problem.has_value());
        EXPECT_EQ(choice.problem->find('\n'), std::string::npos);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(choice.problem->rfind("oraculon: ", 0), 0u);
        EXPECT_NE(choice.problem->find("DISPLAY"), std::string::npos);
    }
    // The display that did not answer must be named in the message.
    EXPECT_NE(chooseDisplay({"", ":5", ""}, onlyDisplayZeroAnswers).problem->find(":5"), std::string::npos);
}

} // namespace
