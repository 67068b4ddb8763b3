#include "number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

const double infinity = std::numeric_limits<double>::infinity();

TEST(ParseNumber, ReadsSignedDecimalsWithCommaOrDot)
{
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"0", 0.0},       {"25", 25.0},       {"025", 25.0},     {"00", 0.0},       {"-3", -3.0},
        {"+7", 7.0},      {"119,9", 119.9f},  {"119.9", 119.9f},  {"-0,5", -0.5},    {",5", 0.5},
        {"5.", 5.0},      {"  42\t", 42.0},   {"56,12345", 56.12345f},
        {std::string(400, '9'), infinity},    {"-" + std::string(400, '9'), -infinity},
        {"0," + std::string(400, '0') + "1", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        const auto value = ParseNumber(c.text);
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

bool roundTrips(float value)
{
    const auto back = ParseNumber(FormatNumber(value));
    return back && static_cast<float>(*back) == value;
}

// The shortest text of this float, 0,00000000000000000000000007038531, lies so near the midpoint to the
// float above that a reading by way of a double lands on that one.
const float nearAMidpoint = std::bit_cast<float>(0x15ae43fdu);

float floatAbove(float value) { return std::nextafter(value, std::numeric_limits<float>::infinity()); }

// The exact decimal of a double, with a comma.
std::string exactText(double value)
{
    char buffer[1100];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1074).ptr;
    std::string text(buffer, end);
    text.erase(text.find_last_not_of('0') + 1);
    text[text.find('.')] = ',';
    return text;
}

TEST(NumberText, AFloatNearAMidpointReadsBackAsItself)
{
    for (const float value : {std::nextafter(nearAMidpoint, 0.0f), nearAMidpoint, floatAbove(nearAMidpoint)}) {
        SCOPED_TRACE(FormatNumber(value));
        EXPECT_TRUE(roundTrips(value));
    }
}

// A text just below the midpoint between two floats reads as the lower, one just above as the upper, and
// the midpoint itself as the one with an even last bit.
TEST(NumberText, TextsAroundTheMidpointsReadAsTheNearestFloat)
{
    for (const float lower : {std::nextafter(nearAMidpoint, 0.0f), nearAMidpoint, 10.0f, 0.1f, 111.99999f}) {
        const float upper = floatAbove(lower);
        const std::string midpoint = exactText((static_cast<double>(lower) + upper) / 2);
        SCOPED_TRACE(midpoint);
        ASSERT_EQ(midpoint.back(), '5');
        const std::string below = midpoint.substr(0, midpoint.size() - 1) + "4999";
        const std::string above = midpoint + "0001";
        const bool lowerIsEven = (std::bit_cast<std::uint32_t>(lower) & 1u) == 0;
        EXPECT_EQ(ParseNumber(below), lower);
        EXPECT_EQ(ParseNumber(above), upper);
        EXPECT_EQ(ParseNumber(midpoint), lowerIsEven ? lower : upper);
    }
}

// Every 997th float in [0, 112) by its bit pattern, so that tiny, middling and large values all come up,
// and every float near the bounds of the verdict scale. The full sweep is a benchmark: it takes minutes.
TEST(NumberText, EveryProbabilityReadsBackAsItself)
{
    const auto smallestDrawnProbability = (0x1p-24f * 111.0f) / 3.0f;
    ASSERT_TRUE(roundTrips(smallestDrawnProbability)) << FormatNumber(smallestDrawnProbability);
    ASSERT_NE(ParseNumber(FormatNumber(smallestDrawnProbability)), 0.0);
    const auto upperBits = std::bit_cast<std::uint32_t>(112.0f);
    for (std::uint32_t bits = 1; bits < upperBits; bits += 997) {
        const auto value = std::bit_cast<float>(bits);
        ASSERT_TRUE(roundTrips(value)) << FormatNumber(value);
    }
    for (int bound = 10; bound <= 110; bound += 10) {
        const auto boundBits = std::bit_cast<std::uint32_t>(static_cast<float>(bound));
        for (std::uint32_t bits = boundBits - 5000; bits <= boundBits + 5000; ++bits) {
            const auto value = std::bit_cast<float>(bits);
            ASSERT_TRUE(roundTrips(value)) << FormatNumber(value);
        }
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
    std::setlocale(LC_ALL, "C");
}

} // namespace
