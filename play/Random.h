// The levels' random draws, from the C library's generator. A level that seeds it does so in
// its own timeline (the first level at tick 2); the others go on from where it stands.
#pragma once

#include <cstdlib>

// lrand48() / 2^31: in [0, 1), reaching 1.0 only by rounding.
inline float uniformDraw() {
    return static_cast<float>(lrand48()) / 2147483648.0f;
}
