// WallClock: real time from gettimeofday, or a fixed clock that moves one step per frame so
// that a headless run with --clock-ms repeats exactly.
#include "engine/core/Clock.h"

#include <cmath>
#include <sys/time.h> // gettimeofday

namespace eng {

namespace {
std::optional<std::int64_t> gFixedUs; // microseconds since the epoch while the clock is fixed
}

WallTime WallClock::now() {
    if (gFixedUs) {
        std::int64_t us = *gFixedUs;
        return {us / 1000000, us % 1000000};
    }
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return {static_cast<std::int64_t>(tv.tv_sec), static_cast<std::int64_t>(tv.tv_usec)};
}

void WallClock::fix(std::optional<std::int64_t> epochMs) {
    if (epochMs)
        gFixedUs = *epochMs * 1000;
    else
        gFixedUs.reset();
}

void WallClock::advance(double seconds) {
    if (gFixedUs)
        *gFixedUs += static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

} // namespace eng
