/*
 * Seeds one Mersenne Twister from clock ticks and a reseed count, then maps each 32-bit output to
 * a float in [0, 1).
 */
#include "clock_chance_source.h"

#include <chrono>

namespace {

std::uint32_t low(std::uint64_t value) { return static_cast<std::uint32_t>(value); }
std::uint32_t high(std::uint64_t value) { return static_cast<std::uint32_t>(value >> 32); }

} // namespace

std::uint64_t ClockChanceSource::systemClock()
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

void ClockChanceSource::reseed()
{
    // Pre-increment makes the first count 1, leaving 0 to seed().
    seedFrom(clock_(), ++reseeds_);
}

float ClockChanceSource::next()
{
    // The conversion keeps the top 24 of 32 bits, so the engine must span them all.
    static_assert(std::mt19937::min() == 0 && std::mt19937::max() == 0xFFFF'FFFFu);
    return unitFloatFromBits(static_cast<std::uint32_t>(engine_()));
}

void ClockChanceSource::seed(std::uint64_t value)
{
    seedFrom(value, 0);
}

void ClockChanceSource::seedFrom(std::uint64_t clockTicks, std::uint64_t reseedCount)
{
    // seed_seq keeps only 32 bits of each element, so unsplit 64-bit values would lose their high
    // halves.
    std::seed_seq sequence{low(clockTicks), high(clockTicks), low(reseedCount), high(reseedCount)};
    engine_.seed(sequence);
}
