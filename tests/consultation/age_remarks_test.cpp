/*
 * Checks which remark ApplyAgeRemarks leaves in the window for a typed age: the age picks one of
 * twelve bands, and each of two passes makes one draw that decides whether its text for that band
 * is written. The tests go through remarkAfter, which runs the call on a fresh fake window with a
 * scripted pair of draws and hands back the final text. Draws of 0.0 and 0.99 switch a pass on and
 * off, so texts, band edges and odds can be tested apart. Texts are compared whole, spacing and
 * punctuation included.
 */
#include "age_remarks.h"

#include "consultation_fakes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the window shows when neither pass fires. The length counts, since the whole string is
// compared.
const std::string resetLine(67, '_');

struct Row {
    // The age as typed, not a number: the rows use both a comma ("10,001") and a point ("60.01")
    // as the decimal mark.
    const char* age;
    // Stays only when the first draw fires and the second does not.
    const char* firstPass;
    // Stays whenever the second draw fires, whatever the first did. For "119" it equals firstPass,
    // so that row cannot show which pass wrote last.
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
    // Counts every call on the chance source, reseeds included, so a reseed beside the two draws
    // would break the expected 2.
    std::size_t draws;
};

// The script is taken by value, so each call plays its own from the start. A third draw fails the
// test inside ScriptedChance.
Outcome remarkAfter(const std::string& age, ScriptedChance chance)
{
    FakeWindow window;
    // A text that no row expects: finding resetLine afterwards proves that the call itself
    // replaced what an earlier run had left.
    window.remarkText = "earlier remark";
    ApplyAgeRemarks(window, chance, age);
    return {window.remarkText, chance.calls.size()};
}

TEST(AgeRemarks, EachPassDrawsOnceAndTheSecondOverwritesTheFirst)
{
    for (const auto& row : rows) {
        SCOPED_TRACE(row.age);
        // A draw of 0.0 fires in every band, because its product with any divisor is 0.
        const auto bothFire = remarkAfter(row.age, {0.0f, 0.0f});
        EXPECT_EQ(bothFire.remark, row.secondPass);
        EXPECT_EQ(bothFire.draws, 2u);
        EXPECT_EQ(remarkAfter(row.age, {0.0f, 0.99f}).remark, row.firstPass);
        EXPECT_EQ(remarkAfter(row.age, {0.99f, 0.0f}).remark, row.secondPass);
        // 0.99 is silent in every band: even with the smallest divisor, 5, the product is 4.95,
        // well above 1.
        EXPECT_EQ(remarkAfter(row.age, {0.99f, 0.99f}).remark, resetLine);
    }
}

TEST(AgeRemarks, TheAgeIsQuotedAsTyped)
{
    // "025" falls in the band above 20 up to 30 and keeps its leading zero; a remark built from
    // the parsed number would say 25.
    EXPECT_EQ(remarkAfter("025", {0.0f, 0.99f}).remark, "025 лет, а всё в такие программы веришь!!");
    EXPECT_EQ(remarkAfter("79,5", {0.0f, 0.99f}).remark, "79,5 лет.. Радикулит не беспокоит??");
}

// Both sides of every band edge, in both passes: an edge belongs to the band below it.
TEST(AgeRemarks, EveryBandEdgeBelongsToTheBandBelowIt)
{
    // Rows come as an edge and the same edge plus 0.001, so "10" expects the first band and
    // "10,001" the next. The first and last rows stand just inside the outer ends, 0 and 120.
    const Row edges[] = {
        {"0,001", "Ты ещё совсем маленький, хватит у компа сидеть!!", "Ты ещё совсем малыш, иди спи!!"},
        {"10", "Ты ещё совсем маленький, хватит у компа сидеть!!", "Ты ещё совсем малыш, иди спи!!"},
        {"10,001", "Иди учись, хорош глаза у монитора ломать!", "Тебе надо в школе напрягаться, а не фигнёй здесь страдать!"},
        {"15", "Иди учись, хорош глаза у монитора ломать!", "Тебе надо в школе напрягаться, а не фигнёй здесь страдать!"},
        {"15,001", "Сейчас самое время о будущем задуматься, а не здесь сидеть!", "Иди учись!! Станешь классным программистом!"},
        {"20", "Сейчас самое время о будущем задуматься, а не здесь сидеть!", "Иди учись!! Станешь классным программистом!"},
        {"20,001", "20,001 лет, а всё в такие программы веришь!!", "Столько лет, а всё в такие программы веришь!!"},
        {"30", "30 лет, а всё в такие программы веришь!!", "Столько лет, а всё в такие программы веришь!!"},
        {"30,001", "Иди работай, много гадать Вредно для здоровья!!", "Иди работай, много гадать Вредно!!"},
        {"40", "Иди работай, много гадать Вредно для здоровья!!", "Иди работай, много гадать Вредно!!"},
        {"40,001", "Тебе практически полвека,пора уже своими мозгами думать!!", "Тебе практически полвека, иди сделай что-нибудь полезное!!"},
        {"50", "Тебе практически полвека,пора уже своими мозгами думать!!", "Тебе практически полвека, иди сделай что-нибудь полезное!!"},
        {"50,001", "Столько лет, а всё за компом..!!", "Столько лет, а всё в такие программы веришь!!"},
        {"60", "Столько лет, а всё за компом..!!", "Столько лет, а всё в такие программы веришь!!"},
        {"60,001", "Эй, там Поле Чудес, отдай комп внуку!!", "Эй, там Играй гармонь началась, отдай комп внуку!!"},
        {"70", "Эй, там Поле Чудес, отдай комп внуку!!", "Эй, там Играй гармонь началась, отдай комп внуку!!"},
        {"70,001", "70,001 лет.. Радикулит не беспокоит??", "Наверное трудно в такие года за компом сидеть!"},
        {"80", "80 лет.. Радикулит не беспокоит??", "Наверное трудно в такие года за компом сидеть!"},
        {"80,001", "и чем дальше, тем тупее!", "В эти года приходит понимание, что нужно уважать старость!"},
        {"90", "и чем дальше, тем тупее!", "В эти года приходит понимание, что нужно уважать старость!"},
        {"90,001", "Тебе правда столько лет? врёшь наверно!!", "Тебе правда столько лет? врёшь наверно!!!"},
        {"100", "Тебе правда столько лет? врёшь наверно!!", "Тебе правда столько лет? врёшь наверно!!!"},
        {"100,001", "Столько не живут!!", "Столько не живут!!"},
        {"119,999", "Столько не живут!!", "Столько не живут!!"},
    };
    // Neighbouring bands differ in both texts, so an edge put in the wrong band shows up in either
    // pass. Each pass is checked with the other one silent.
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.age);
        EXPECT_EQ(remarkAfter(edge.age, {0.0f, 0.99f}).remark, edge.firstPass);
        EXPECT_EQ(remarkAfter(edge.age, {0.99f, 0.0f}).remark, edge.secondPass);
    }
}

// The product with the divisor, in single precision, must fall below 1; exactly 1 does not fire. Each
// row's chance, in each pass: the largest draw that fires, and the next one up, which does not.
TEST(AgeRemarks, ARowFiresOnlyBelowOneInItsDivisor)
{
    // One age from inside each band. The two draws are neighbouring floats with nothing between
    // them, so together they pin the threshold exactly: a divisor off by one would move it past
    // one of them.
    const struct {
        const char* age;
        float lastFiring;
        float firstSilent;
    } cases[] = {
        {"5", 0x1.e1e1ep-5f, 0x1.e1e1e2p-5f},      // 1 in 17
        {"12", 0x1.3b13bp-4f, 0x1.3b13b2p-4f},     // 1 in 13
        {"18", 0x1.c71c7p-5f, 0x1.c71c72p-5f},     // 1 in 18
        {"25", 0x1.555554p-4f, 0x1.555556p-4f},    // 1 in 12
        {"35", 0x1.249248p-4f, 0x1.24924ap-4f},    // 1 in 14
        {"45", 0x1.999998p-5f, 0x1.99999ap-5f},    // 1 in 20
        {"55", 0x1.555554p-4f, 0x1.555556p-4f},    // 1 in 12
        {"65", 0x1.3b13bp-4f, 0x1.3b13b2p-4f},     // 1 in 13
        {"75", 0x1.fffffep-5f, 0x1p-4f},           // 1 in 16: the product of 1/16 is exactly 1
        {"85", 0x1.c71c7p-5f, 0x1.c71c72p-5f},     // 1 in 18
        {"95", 0x1.249248p-3f, 0x1.24924ap-3f},    // 1 in 7
        {"110", 0x1.999998p-3f, 0x1.99999ap-3f},   // 1 in 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        // Only whether the pass fired matters here, so any text other than resetLine will do. The
        // other pass is held at 0.99 so that it cannot write a remark of its own.
        EXPECT_NE(remarkAfter(c.age, {c.lastFiring, 0.99f}).remark, resetLine) << "first pass";
        EXPECT_EQ(remarkAfter(c.age, {c.firstSilent, 0.99f}).remark, resetLine) << "first pass";
        EXPECT_NE(remarkAfter(c.age, {0.99f, c.lastFiring}).remark, resetLine) << "second pass";
        EXPECT_EQ(remarkAfter(c.age, {0.99f, c.firstSilent}).remark, resetLine) << "second pass";
    }
}

} // namespace
