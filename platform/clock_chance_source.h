#pragma once

#include "chance_source.h"

#include <cstdint>
#include <random>

// The program's chance source: a Mersenne Twister that reseeds itself from the system clock.
class ClockChanceSource final : public ChanceSource {
public:
    // Nanoseconds since the epoch, or whatever a test sets in its place.
    using Clock = std::uint64_t (*)();
    static std::uint64_t systemClock();

    explicit ClockChanceSource(Clock clock = systemClock) : clock_(clock) {}

    // Mixes the clock with a count of reseeds, so two reseeds never share a seed even within one clock tick.
    void reseed() override;
    float next() override;

    // Starts from a fixed seed, for runs that must repeat.
    void seed(std::uint64_t value);

private:
    void seedFrom(std::uint64_t clockTicks, std::uint64_t reseedCount);

    Clock clock_;
    std::mt19937 engine_;
    std::uint64_t reseeds_ = 0;
};

// The top 24 bits of a 32-bit word as a float: a multiple of 2^-24 in [0, 1), so 1 cannot come out.
constexpr float unitFloatFromBits(std::uint32_t bits)
{
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}
