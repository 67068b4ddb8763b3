/*
 * Pins down how numbers pass between text and floating point: ParseNumber reads text into an
 * optional double, FormatNumber writes a float with a decimal comma. Tables check the two apart,
 * then a float is written and read back to check them together. The last test repeats a few
 * conversions under another process locale.
 */
#include "number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

const double infinity = std::numeric_limits<double>::infinity();

TEST(ParseNumber, ReadsSignedDecimalsWithCommaOrDot)
{
    // Overflow gives a value, not a refusal: 400 nines exceed the largest double, about 1.8e308,
    // and read as infinity with the sign kept, while a 1 after 400 zeros reads as 0.
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"0", 0.0},       {"25", 25.0},       {"025", 25.0},     {"00", 0.0},       {"-3", -3.0},
        {"+7", 7.0},      {"119,9", 119.9},   {"119.9", 119.9},  {"-0,5", -0.5},    {",5", 0.5},
        {"5.", 5.0},      {"  42\t", 42.0},   {"56,12345", 56.12345},
        {std::string(400, '9'), infinity},    {"-" + std::string(400, '9'), -infinity},
        {"0," + std::string(400, '0') + "1", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const auto value = ParseNumber(c.text);
        // An assertion that stops the test, because reading an empty optional on the next line
        // would be undefined.
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.value);
    }
}

TEST(ParseNumber, RefusesWhatIsNotADecimal)
{
    for (const char* text : {"", "   ", "abc", "12abc", "abc12", "1 2", "- 5", "--5", "+-5", "-", "+", ",", ".", "-,",
                             "1,2,3", "1.2,3", "1e5", "1E5", "inf", "-inf", "infinity", "nan", "NaN", "0x1A", "0x1p3",
                             "１２", "12 лет"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ParseNumber(text).has_value());
    }
}

TEST(FormatNumber, WritesTheShortestDecimalWithAComma)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},          {100.0f, "100"},           {10.5f, "10,5"},           {56.12345f, "56,12345"},
        {0.1f, "0,1"},        {111.99999f, "111,99999"}, {1234567.0f, "1234567"},   {0x1p-24f, "0,000000059604645"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text);
}

// Walks every 997th float in [0, 112) by its bit pattern, so tiny, middling and large values all come up.
TEST(NumberText, EveryProbabilityReadsBackAsItself)
{
    const auto smallestDrawnProbability = (0x1p-24f * 111.0f) / 3.0f;
    const auto upperBits = std::bit_cast<std::uint32_t>(112.0f);
    auto roundTrips = [](float value) {
        const auto back = ParseNumber(FormatNumber(value));
        // Compared after narrowing, since "0,1" reads as the double 0.1, which is not equal to
        // 0.1f until it is cast.
        return back && static_cast<float>(*back) == value && (value == 0.0f || *back != 0.0);
    };
    ASSERT_TRUE(roundTrips(smallestDrawnProbability)) << FormatNumber(smallestDrawnProbability);
    // The largest float below 112, which the stride of 997 need not land on.
    ASSERT_TRUE(roundTrips(std::nextafter(112.0f, 0.0f)));
    for (std::uint32_t bits = 1; bits < upperBits; bits += 997) {
        const auto value = std::bit_cast<float>(bits);
        ASSERT_TRUE(roundTrips(value)) << FormatNumber(value);
    }
}

// A Russian locale uses a decimal comma in the C library; text conversion must not follow it.
TEST(NumberText, TheProcessLocaleChangesNothing)
{
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8"))
        GTEST_SKIP() << "the ru_RU.UTF-8 locale is not installed";
    EXPECT_EQ(FormatNumber(56.5f), "56,5");
    EXPECT_EQ(ParseNumber("56.5"), 56.5);
    EXPECT_EQ(ParseNumber("56,5"), 56.5);
    EXPECT_EQ(FormatNumber(1234567.0f), "1234567");
    // The locale belongs to the whole process, so tests run later would inherit it.
    std::setlocale(LC_ALL, "C");
}

} // namespace
