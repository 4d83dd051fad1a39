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

TEST(FrameClock, SnappingMakesAJitteryBeatOneStepAFrameAndLeavesOtherRatesAlone) {
    // A 60 Hz beat whose timestamps wobble by up to 1 ms either way.
    const std::int64_t jitter[] = {-800'000, 900'000, 500'000, -700'000, 0, 1'000'000};
    platform::FrameClock plain, snapped;
    snapped.snapToSteps(2'000'000);
    int plainOff = 0;
    for (int i = 0; i < 600; ++i) {
        const std::int64_t interval = 16'666'667 + jitter[i % 6] - jitter[(i + 5) % 6];
        plainOff += plain.advance(interval) != 1;
        EXPECT_EQ(snapped.advance(interval), 1) << "frame " << i;
    }
    EXPECT_GT(plainOff, 0) << "the unsnapped clock should judder on this beat";
    // Intervals far from one step still count by the time they span: 120 Hz, then a stall.
    int total = 0;
    for (int i = 0; i < 240; ++i)
        total += snapped.advance(8'333'333);
    EXPECT_NEAR(total, 120, 1);
    EXPECT_EQ(snapped.advance(50'000'000), 3);
}

TEST(FrameClock, AStallDropsTimeInsteadOfCatchingUp) {
    platform::FrameClock clock;
    EXPECT_EQ(clock.advance(3'000'000'000), 5); // three seconds frozen: five steps, not 180
    EXPECT_EQ(clock.advance(16'666'667), 1);    // and then on as before
    EXPECT_EQ(clock.advance(50'000'000), 3);    // a short hiccup is caught up in full
    clock.discard();
    EXPECT_EQ(clock.advance(10'000'000), 0);
}

TEST(FrameClock, NoTimePassesInTheBackgroundAndNoneIsReplayedAfter) {
    platform::FrameClock clock;
    const std::int64_t frames[] = {16'666'667, 16'666'667, 16'666'666}; // 60 Hz, exactly
    int steps = 0, frame = 0;
    auto run = [&](int count) {
        int taken = 0;
        for (int i = 0; i < count; ++i)
            taken += clock.advance(frames[frame++ % 3]);
        return taken;
    };
    steps += run(60);
    EXPECT_EQ(steps, 60);

    // Ten seconds away, still asked every frame.
    clock.setInBackground(true);
    EXPECT_TRUE(clock.inBackground());
    EXPECT_EQ(run(600), 0);
    // Back: the host's first measurement spans the whole time away; it is not caught up.
    clock.setInBackground(false);
    EXPECT_EQ(clock.advance(10'000'000'000), 0);
    EXPECT_EQ(run(60), 60) << "one step a frame again, no burst";

    // Saying so twice changes nothing; time gathered before leaving is not kept either.
    clock.advance(10'000'000); // 0.6 of a step
    clock.setInBackground(true);
    clock.setInBackground(true);
    clock.setInBackground(false);
    clock.setInBackground(false);
    EXPECT_EQ(clock.advance(16'666'667), 0);
    EXPECT_EQ(clock.advance(10'000'000), 0) << "the partial step before leaving was dropped";
}

// The desktop loop sleeps for nanosUntilNextStep(): a nanosecond less owes no step, exactly
// that much owes one, wherever the clock stands.
TEST(FrameClock, TheNextStepIsDueExactlyWhenItSays) {
    for (std::int64_t start : {0LL, 1LL, 5'000'000LL, 16'666'666LL, 33'000'000LL}) {
        platform::FrameClock early, onTime;
        early.advance(start);
        onTime.advance(start);
        const std::int64_t wait = early.nanosUntilNextStep();
        EXPECT_GT(wait, 0) << start;
        EXPECT_LE(wait, 16'666'667) << start;
        EXPECT_EQ(early.advance(wait - 1), 0) << start;
        EXPECT_EQ(onTime.advance(wait), 1) << start;
    }
}

} // namespace
