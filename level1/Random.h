// The level's random draws, from the C library's generator (seeded at tick 2 of each run).
#pragma once

#include <cstdlib>

// lrand48() / 2^31: in [0, 1), reaching 1.0 only by rounding.
inline float uniformDraw() {
    return static_cast<float>(lrand48()) / 2147483648.0f;
}
