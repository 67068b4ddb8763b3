#include "clock_chance_source.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <thread>

namespace {

TEST(ChanceSource, BitsBecomeValuesBelowOne)
{
    EXPECT_EQ(unitFloatFromBits(0), 0.0f);
    EXPECT_EQ(unitFloatFromBits(0xFF), 0.0f);
    EXPECT_EQ(unitFloatFromBits(0x100), 0x1p-24f);
    EXPECT_EQ(unitFloatFromBits(0x8000'0000u), 0.5f);
    EXPECT_EQ(unitFloatFromBits(0xFFFF'FFFFu), 1.0f - 0x1p-24f);
}

// 200,000 draws into 100 equal bins; with a fixed seed the result never changes, and a fair generator
// lies far below the 0.1 % critical value of chi-square with 99 degrees of freedom.
TEST(ChanceSource, DrawsAreUniformOverZeroToOne)
{
    ClockChanceSource chance;
    chance.seed(20261212);
    constexpr int bins = 100;
    constexpr int draws = 200'000;
    std::array<int, bins> counts{};
    for (int i = 0; i < draws; ++i) {
        const float value = chance.next();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
        ++counts[static_cast<std::size_t>(value * bins)];
    }
    constexpr double expected = double(draws) / bins;
    double chiSquare = 0.0;
    for (const int count : counts)
        chiSquare += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chiSquare, 148.23);
}

std::array<float, 8> firstDraws(ClockChanceSource& chance)
{
    std::array<float, 8> values{};
    for (auto& value : values)
        value = chance.next();
    return values;
}

std::array<float, 8> drawsAfterReseed(ClockChanceSource& chance)
{
    chance.reseed();
    return firstDraws(chance);
}

// Two presses of Start in one clock tick: the count of reseeds keeps their seeds apart. Back to back the
// clock often has not moved (Windows' system clock moves in steps of up to 15.6 ms), so the clock here
// stands still; and a clock that moves gives another sequence, whatever the count.
TEST(ChanceSource, ReseedsAtOneClockReadingDrawDifferentSequencesAndTheClockCounts)
{
    ClockChanceSource stopped([] { return std::uint64_t{1'767'225'600'000'000'000}; });
    const auto first = drawsAfterReseed(stopped);
    EXPECT_NE(first, drawsAfterReseed(stopped));

    ClockChanceSource later([] { return std::uint64_t{1'767'225'600'000'000'001}; });
    EXPECT_NE(first, drawsAfterReseed(later));
}

TEST(ChanceSource, SourcesReseededAMicrosecondApartDrawDifferentSequences)
{
    ClockChanceSource one;
    ClockChanceSource other;
    const auto fromOne = drawsAfterReseed(one);
    std::this_thread::sleep_for(std::chrono::microseconds(1));
    EXPECT_NE(fromOne, drawsAfterReseed(other));
}

TEST(ChanceSource, AFixedSeedRepeats)
{
    ClockChanceSource first;
    ClockChanceSource second;
    first.seed(7);
    second.seed(7);
    EXPECT_EQ(firstDraws(first), firstDraws(second));
}

} // namespace
