#include "probability.h"

float DrawProbability(ChanceSource& chance)
{
    // Each line is its own statement so that every product and sum is rounded to float in this order.
    const float r1 = chance.next() * 111.0f;
    const float r2 = chance.next() * 112.0f;
    const float r3 = chance.next() * 113.0f;
    const float sum = (r1 + r2) + r3;
    return sum / 3.0f;
}
