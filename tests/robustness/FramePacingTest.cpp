// The desktop host's step clock with displays that do not keep time: frame intervals that
// jitter around the refresh rate, and stalls of every length. The game must still step 60
// times per second of wall time, never more than the cap in one display frame.
#include "platform/FrameClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

TEST(FramePacing, JitteryDisplaysStillStepSixtyTimesASecond) {
    for (int hz : {30, 60, 144}) {
        platform::FrameClock clock;
        std::mt19937 random(hz);
        // Each interval is off by up to 40 % either way, and the next one makes up for it, as
        // a compositor that delivers frames late and early does.
        std::uniform_real_distribution<double> off(-0.4, 0.4);
        const std::int64_t nominal = kSecond / hz;
        std::int64_t wall = 0, owed = 0;
        long steps = 0;
        int most = 0;
        for (int i = 0; i < hz * 60; ++i) {
            const std::int64_t late = std::int64_t(off(random) * double(nominal));
            const std::int64_t interval = nominal + late - owed;
            owed = late;
            wall += interval;
            const int now = clock.advance(interval);
            steps += now;
            most = std::max(most, now);
        }
        EXPECT_NEAR(double(steps), double(wall) * 60 / kSecond, 1.0) << hz << " Hz";
        EXPECT_LE(most, 5) << hz << " Hz";
    }
}

TEST(FramePacing, StallsOfAnyLengthRunAtMostTheCapAndLoseNoLaterStep) {
    for (std::int64_t stall : {kSecond / 10, kSecond, 30 * kSecond, 3600 * kSecond}) {
        platform::FrameClock clock;
        EXPECT_LE(clock.advance(stall), 5) << stall << " ns";
        // Afterwards one second of 60 Hz frames is 60 steps again.
        int steps = 0;
        for (int i = 0; i < 60; ++i)
            steps += clock.advance(kSecond / 60 + (i % 3 == 0 ? 1 : 0));
        EXPECT_NEAR(steps, 60, 1) << "after a stall of " << stall << " ns";
    }
}

} // namespace
