/*
 * Checks which verdict ApplyVerdict writes for a given probability text. The checks go through
 * verdictFor, which fills a new fake window with that text and a marker verdict, then returns the
 * verdict found afterwards, so a replaced text and an untouched one can be told apart.
 */
#include "verdict_scale.h"

#include "consultation_fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The order matters: rows in the table below count from 1, so row 11 is verdicts[10].
const char* const verdicts[] = {
    "Этого не будет, можете об этом забыть!",
    "Маловероятно, что это произойдёт.",
    "Такого не будет..... наверно....",
    "Возможно, но всё таки скорее всего не произойдёт!",
    "Ближе к половине, но всё-равно скорее не будет",
    "Трудно предугадать, решайте сами, фифти\\фифти",
    "Скорее всего будет!",
    "Вам везёт... это наверняка случится!",
    "Мало кто сможет этому помешать, но шанс есть!",
    "Готовьтесь, скоро всё случится!!",
    "Вероятность больше 100 %, без коментариев!",
};

std::string verdictFor(const std::string& probabilityText)
{
    FakeWindow window;
    window.probabilityText = probabilityText;
    window.verdictText = "earlier verdict";
    ApplyVerdict(window);
    return window.verdictText;
}

TEST(VerdictScale, EachBandTakesInItsUpperBoundAndLeavesOutItsLowerOne)
{
    // "10" still belongs to row 1 and "10,0001" to row 2. The last band is twice as wide, from
    // just above 100 up to and including 120.
    const struct {
        const char* probability;
        int row;
    } cases[] = {
        {"0,000001", 1}, {"10", 1},    {"10,0001", 2}, {"20", 2},    {"20,0001", 3}, {"30", 3},
        {"30,0001", 4},  {"40", 4},    {"40,0001", 5}, {"50", 5},    {"50,0001", 6}, {"60", 6},
        {"60,0001", 7},  {"70", 7},    {"70,0001", 8}, {"80", 8},    {"80,0001", 9}, {"90", 9},
        {"90,0001", 10}, {"100", 10},  {"100,5", 11},  {"111,99999", 11}, {"120", 11}, {"56.12345", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probability);
        EXPECT_EQ(verdictFor(c.probability), verdicts[c.row - 1]);
    }
}

TEST(VerdictScale, AProbabilityOutsideEveryBandKeepsTheEarlierVerdict)
{
    for (const char* probability : {"0", "-1", "120,0001", "Вероятность"}) {
        SCOPED_TRACE(probability);
        EXPECT_EQ(verdictFor(probability), "earlier verdict");
    }
}

} // namespace
