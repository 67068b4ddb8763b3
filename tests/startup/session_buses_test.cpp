/*
 * Checks chooseBuses, which works out from the session's bus addresses and the answers of three
 * probes which environment variables to set and which notices to give. ScriptedSession supplies
 * probes that connect to nothing: they return prepared answers and log each question. One test
 * compares the environment and notice for sessions whose buses work, hang or are absent; the other
 * compares the log, to show which buses were looked at and in what order.
 */
#include "session_buses.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Environment = std::vector<std::pair<std::string, std::string>>;

// A session whose buses answer as scripted: the session bus with its launcher, the accessibility buses by
// address, and the address the display names.
struct ScriptedSession {
    // Returned for whatever address is asked about; the log shows which one it was.
    SessionBusLook sessionBus;
    std::map<std::string, BusAnswer> accessibilityBuses;
    std::string onDisplay;

    // The probes keep a pointer to this object and a reference to the log, so both must outlive
    // them. In the loops below both last until the end of the pass.
    BusProbes probes(std::vector<std::string>& asked) const
    {
        return {
            [this, &asked](const std::string& address) {
                // The kind of bus comes first, so that looks at one address as a session bus and
                // as an accessibility bus stay distinct in the log.
                asked.push_back("session " + address);
                return sessionBus;
            },
            [this, &asked](const std::string& address) {
                asked.push_back("accessibility " + address);
                const auto found = accessibilityBuses.find(address);
                // An address missing from the map counts as unreachable, so a row lists only the
                // buses it needs.
                return found == accessibilityBuses.end() ? BusAnswer::Unreachable : found->second;
            },
            [this, &asked] {
                asked.push_back("display");
                return onDisplay;
            },
        };
    }
};

constexpr BusAnswer Answered = BusAnswer::Answered;
constexpr BusAnswer Silent = BusAnswer::Silent;
constexpr BusAnswer Unreachable = BusAnswer::Unreachable;

// The parts are the session bus's answer, its launcher's answer and the accessibility address the
// launcher gives.
const SessionBusLook withLauncherAt{Answered, Answered, "unix:path=/a11y"};
// Silent and unreachable launchers lead to different results. A silent one turns accessibility off
// with a notice, even if the bus on the display answers. With an unreachable one the bus on the
// display counts: if it hangs, that bus is reported, and if none is named, nothing is set or said.
const SessionBusLook withSilentLauncher{Answered, Silent, {}};
const SessionBusLook withoutLauncher{Answered, Unreachable, {}};

// What a run without the accessibility bus sets: no address Qt connects to.
const Environment withoutAccessibility{{"AT_SPI_BUS_ADDRESS", "disabled:"}};

TEST(ChooseBuses, LeavesOutWhatDoesNotAnswerAndSaysSoInOneLine)
{
    // A named accessibility bus outranks the launcher: "/named" answering beside a silent launcher
    // needs no change, and "/named" hanging turns accessibility off though the launcher offers
    // "/a11y". It also affects the notice: without a session bus the variable is set to
    // "disabled:" either way, but the notice is dropped when the named bus answers.
    const struct {
        const char* session;
        SessionBusAddresses addresses;
        ScriptedSession buses;
        // Compared as a list, so order counts as well as content; empty means that nothing is to
        // be set.
        Environment environment;
        // A part of the one line due, or nullptr for none.
        const char* notice;
    } cases[] = {
        {"a working desktop", {"unix:path=/bus", ""}, {withLauncherAt, {{"unix:path=/a11y", Answered}}, ""}, {}, nullptr},
        {"no session bus at all", {"", ""}, {}, {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}, "no D-Bus session bus"},
        {"a session bus that hangs", {"unix:path=/bus", ""}, {{Silent, Unreachable, {}}, {}, ""}, {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}},
         "the D-Bus session bus did not answer"},
        {"a session bus that is gone", {"unix:path=/bus", ""}, {{Unreachable, Unreachable, {}}, {}, ""},
         {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}, "the D-Bus session bus cannot be reached"},
        {"an accessibility bus that hangs", {"unix:path=/bus", ""}, {withLauncherAt, {{"unix:path=/a11y", Silent}}, ""},
         withoutAccessibility, "the accessibility bus did not answer"},
        // Qt, sent to a bus by AT_SPI_BUS_ADDRESS, connects but never turns its accessibility on.
        {"a launcher that hangs, beside a bus that answers", {"unix:path=/bus", ""},
         {withSilentLauncher, {{"unix:path=/on-display", Answered}}, "unix:path=/on-display"},
         withoutAccessibility, "the accessibility bus launcher did not answer"},
        {"a launcher that hangs, and no bus on the display", {"unix:path=/bus", ""}, {withSilentLauncher, {}, ""},
         withoutAccessibility, "the accessibility bus launcher did not answer"},
        {"a launcher that hangs, and the bus on the display too", {"unix:path=/bus", ""},
         {withSilentLauncher, {{"unix:path=/on-display", Silent}}, "unix:path=/on-display"},
         withoutAccessibility, "the accessibility bus launcher did not answer"},
        {"no launcher, a bus on the display that hangs", {"unix:path=/bus", ""},
         {withoutLauncher, {{"unix:path=/on-display", Silent}}, "unix:path=/on-display"},
         withoutAccessibility, "the accessibility bus did not answer"},
        {"no accessibility at all", {"unix:path=/bus", ""}, {withoutLauncher, {}, ""}, {}, nullptr},
        {"the session names a working accessibility bus", {"unix:path=/bus", "unix:path=/named"},
         {withSilentLauncher, {{"unix:path=/named", Answered}}, ""}, {}, nullptr},
        {"the session names an accessibility bus that hangs", {"unix:path=/bus", "unix:path=/named"},
         {withLauncherAt, {{"unix:path=/named", Silent}}, ""}, withoutAccessibility,
         "the accessibility bus (AT_SPI_BUS_ADDRESS) did not answer"},
        {"a named accessibility bus without a session bus", {"", "unix:path=/named"},
         {{}, {{"unix:path=/named", Answered}}, ""}, {{"DBUS_SESSION_BUS_ADDRESS", "disabled:"}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session);
        // Needed by the probes but not compared here; the next test is about the log.
        std::vector<std::string> asked;
        const BusChoice choice = chooseBuses(c.addresses, c.buses.probes(asked));
        EXPECT_EQ(choice.environment, c.environment);
        if (c.notice) {
            // Stops the test on a wrong count, since the lines below read the first notice.
            ASSERT_EQ(choice.notices.size(), 1u);
            EXPECT_NE(choice.notices[0].find(c.notice), std::string::npos) << choice.notices[0];
            EXPECT_EQ(choice.notices[0].rfind("oraculon: ", 0), 0u) << choice.notices[0];
            EXPECT_EQ(choice.notices[0].find('\n'), std::string::npos);
        } else {
            EXPECT_TRUE(choice.notices.empty()) << choice.notices.front();
        }
    }
}

// Each look costs time at start-up: only what Qt would go on to use is looked at.
TEST(ChooseBuses, LooksOnlyAtTheBusesQtWouldUse)
{
    // The unused answers are there on purpose. A hanging session bus ends the search after one
    // look although the display names an address, and a working launcher keeps "unix:path=/x" from
    // being looked at. A named accessibility bus is asked before the session bus.
    const struct {
        const char* session;
        SessionBusAddresses addresses;
        ScriptedSession buses;
        std::vector<std::string> asked;
    } cases[] = {
        {"no session bus", {"", ""}, {}, {}},
        {"a session bus that hangs", {"unix:path=/bus", ""}, {{Silent, Unreachable, {}}, {}, "unix:path=/on-display"},
         {"session unix:path=/bus"}},
        {"a working launcher", {"unix:path=/bus", ""}, {withLauncherAt, {{"unix:path=/a11y", Answered}}, "unix:path=/x"},
         {"session unix:path=/bus", "accessibility unix:path=/a11y"}},
        {"a named accessibility bus", {"unix:path=/bus", "unix:path=/named"}, {withLauncherAt, {{"unix:path=/named", Answered}}, ""},
         {"accessibility unix:path=/named", "session unix:path=/bus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.session);
        std::vector<std::string> asked;
        chooseBuses(c.addresses, c.buses.probes(asked));
        // Equal only if the same questions came in the same order, so one look too many fails as
        // well.
        EXPECT_EQ(asked, c.asked);
    }
}

} // namespace
