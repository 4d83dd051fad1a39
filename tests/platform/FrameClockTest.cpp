#include "platform/FrameClock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, StepsSixtyTimesPerSecondAtAnyDisplayRate) {
    for (int hz : {30, 60, 75, 144, 240}) {
        platform::FrameClock clock;
        const std::int64_t frame = 1'000'000'000 / hz;
        int total = 0, most = 0;
        // Ten seconds of display frames; the remainder of the integer division is lost time
        // of less than a nanosecond per frame.
        for (int i = 0; i < hz * 10; ++i) {
            const int steps = clock.advance(frame);
            total += steps;
            most = std::max(most, steps);
        }
        EXPECT_NEAR(total, 600, 1) << hz << " Hz";
        EXPECT_EQ(most, (60 + hz - 1) / hz) << hz << " Hz";
    }
}

TEST(FrameClock, ExactSixtyHertzGivesOneStepEveryFrame) {
    platform::FrameClock clock;
    // 1/60 s in nanoseconds, rounded alternately so the sum is exact over three frames.
    const std::int64_t frames[] = {16'666'667, 16'666'667, 16'666'666};
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(clock.advance(frames[i % 3]), 1) << "frame " << i;
}

TEST(FrameClock, AStallDropsTimeInsteadOfCatchingUp) {
    platform::FrameClock clock;
    EXPECT_EQ(clock.advance(3'000'000'000), 5); // three seconds frozen: five steps, not 180
    EXPECT_EQ(clock.advance(16'666'667), 1);    // and then on as before
    EXPECT_EQ(clock.advance(50'000'000), 3);    // a short hiccup is caught up in full
    clock.discard();
    EXPECT_EQ(clock.advance(10'000'000), 0);
}

} // namespace
