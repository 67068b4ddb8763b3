#pragma once

// Where a consultation takes its random values from: reseeded once per consultation, then drawn from.
class ChanceSource {
public:
    virtual ~ChanceSource() = default;

    virtual void reseed() = 0;
    // A single-precision value uniformly spread over [0, 1): never negative, never 1.
    virtual float next() = 0;
};
