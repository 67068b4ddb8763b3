/*
 * Checks which remark ApplyAgeRemarks leaves in a window for a given age and two scripted draws.
 * remarkAfter makes one call on a fresh fake window and returns the final text with the number of
 * calls the chance source received. A draw of 0 makes a pass fire and 0.99 keeps it quiet, so the
 * pair of draws selects the pass whose text remains. The last test looks for the exact draw at
 * which firing stops.
 */
#include "age_remarks.h"

#include "consultation_fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the remark becomes when neither pass fires.
const std::string resetLine(67, '_');

// Ages are kept as typed text, with a comma or a point before the decimals, because some remarks
// quote them.
struct Row {
    const char* age;
    const char* firstPass;
    const char* secondPass;
};

// One age per row of the table, at the upper bound of its band or just above the lower one.
const Row rows[] = {
    {"10", "Ты ещё совсем маленький, хватит у компа сидеть!!", "Ты ещё совсем малыш, иди спи!!"},
    {"10,001", "Иди учись, хорош глаза у монитора ломать!", "Тебе надо в школе напрягаться, а не фигнёй здесь страдать!"},
    {"20", "Сейчас самое время о будущем задуматься, а не здесь сидеть!", "Иди учись!! Станешь классным программистом!"},
    {"25", "25 лет, а всё в такие программы веришь!!", "Столько лет, а всё в такие программы веришь!!"},
    {"30,5", "Иди работай, много гадать Вредно для здоровья!!", "Иди работай, много гадать Вредно!!"},
    {"50", "Тебе практически полвека,пора уже своими мозгами думать!!", "Тебе практически полвека, иди сделай что-нибудь полезное!!"},
    {"60", "Столько лет, а всё за компом..!!", "Столько лет, а всё в такие программы веришь!!"},
    {"60.01", "Эй, там Поле Чудес, отдай комп внуку!!", "Эй, там Играй гармонь началась, отдай комп внуку!!"},
    {"75", "75 лет.. Радикулит не беспокоит??", "Наверное трудно в такие года за компом сидеть!"},
    {"90", "и чем дальше, тем тупее!", "В эти года приходит понимание, что нужно уважать старость!"},
    {"100", "Тебе правда столько лет? врёшь наверно!!", "Тебе правда столько лет? врёшь наверно!!!"},
    {"119", "Столько не живут!!", "Столько не живут!!"},
};

struct Outcome {
    std::string remark;
    std::size_t draws;
};

// The chance is taken by value, so its script and its record of calls belong to this one run.
Outcome remarkAfter(const std::string& age, ScriptedChance chance)
{
    // The window starts with an old remark that no row expects, so a call that writes nothing is
    // noticed.
    FakeWindow window;
    window.remarkText = "earlier remark";
    ApplyAgeRemarks(window, chance, age);
    return {window.remarkText, chance.calls.size()};
}

TEST(AgeRemarks, EachPassDrawsOnceAndTheSecondOverwritesTheFirst)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.age);
        const auto bothFire = remarkAfter(row.age, {0.0f, 0.0f});
        EXPECT_EQ(bothFire.remark, row.secondPass);
        EXPECT_EQ(bothFire.draws, 2u);
        EXPECT_EQ(remarkAfter(row.age, {0.0f, 0.99f}).remark, row.firstPass);
        EXPECT_EQ(remarkAfter(row.age, {0.99f, 0.0f}).remark, row.secondPass);
        EXPECT_EQ(remarkAfter(row.age, {0.99f, 0.99f}).remark, resetLine);
    }
}

TEST(AgeRemarks, TheAgeIsQuotedAsTyped)
{
    // The leading zero and the comma survive, so the remark quotes the text and not a number read
    // from it.
    EXPECT_EQ(remarkAfter("025", {0.0f, 0.99f}).remark, "025 лет, а всё в такие программы веришь!!");
    EXPECT_EQ(remarkAfter("79,5", {0.0f, 0.99f}).remark, "79,5 лет.. Радикулит не беспокоит??");
}

// The product with the divisor, in single precision, must fall below 1; exactly 1 does not fire.
TEST(AgeRemarks, ARowFiresOnlyBelowOneInItsDivisor)
{
    const struct {
        const char* age;
        float draw;
        bool fires;
    } cases[] = {
        {"75", 0x1.fffffep-5f, true},   // just below 1/16
        {"75", 0x1p-4f, false},         // 1/16 exactly: the product is exactly 1
        {"5", 0x1.e1e1ep-5f, true},     // the largest value below 1/17
        {"5", 0x1.e1e1e2p-5f, false},   // the next one up
        {"110", 0x1.999998p-3f, true},  // the largest value below 1/5
        {"110", 0x1.99999ap-3f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.age) + " " + std::to_string(c.draw));
        // The second draw keeps its pass quiet, so a changed line comes from the first pass. For
        // age 75 a draw of 1/16 gives 16 * 1/16 = 1, and the reset line stays.
        const bool fired = remarkAfter(c.age, {c.draw, 0.99f}).remark != resetLine;
        EXPECT_EQ(fired, c.fires);
    }
}

} // namespace
