#pragma once

// A range of numbers with its lower bound left out and its upper bound taken in.
struct Band {
    double above;
    double upTo;

    constexpr bool contains(double value) const { return above < value && value <= upTo; }
};
