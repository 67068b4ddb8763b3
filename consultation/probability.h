#pragma once

#include "chance_source.h"

// Three draws scaled by 111, 112 and 113 and averaged, all in single precision: a value in [0, 112).
float DrawProbability(ChanceSource& chance);
