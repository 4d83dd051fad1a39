// FrameClock: how many fixed 1/60 s game steps the desktop host runs for the wall time that
// passed, whatever the display's refresh rate.
//
// Wall time accumulates exactly (integer nanoseconds scaled by the step rate, so 144 Hz
// frames add up to 60 steps a second with no drift). A frame never runs more than
// `maxStepsPerFrame` steps: after a long stall the surplus time is dropped instead of being
// caught up with hundreds of steps.
//
// Snapping (off unless asked for): an interval within the tolerance of one step counts as
// exactly one step, the phase kept. A browser's animation frames come at the display's beat
// with their own timestamps, and a 60 Hz beat measured with a little jitter would otherwise
// straddle step boundaries and run no step or two now and then.
//
// No time passes while the application is in the background, and coming back does not replay
// the time spent away: the game resumes where it stopped.
#pragma once

#include <cstdint>

namespace platform {

class FrameClock {
public:
    explicit FrameClock(int stepsPerSecond = 60, int maxStepsPerFrame = 5)
        : rate_(stepsPerSecond), maxSteps_(maxStepsPerFrame) {}

    // Intervals within `toleranceNanoseconds` of one step are one step; 0 turns it off.
    void snapToSteps(std::int64_t toleranceNanoseconds) { snap_ = toleranceNanoseconds; }

    // Adds the wall time since the last call and returns the steps to run now; none while in
    // the background.
    int advance(std::int64_t elapsedNanoseconds);
    // Going to the background drops the time gathered; the first advance after coming back
    // drops its time too, since the caller measured it partly while away.
    void setInBackground(bool background);
    bool inBackground() const { return background_; }
    // Forgets the time gathered so far (the game was in the background or stalled).
    void discard() { accumulated_ = 0; }
    double stepSeconds() const { return 1.0 / rate_; }
    // Wall time still to pass before advance owes the next step (at least 1 ns).
    std::int64_t nanosUntilNextStep() const {
        return (kNanosPerSecond - accumulated_ + rate_ - 1) / rate_;
    }

private:
    static constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
    std::int64_t rate_;
    int maxSteps_;
    std::int64_t snap_ = 0;        // nanoseconds
    std::int64_t accumulated_ = 0; // nanoseconds x rate_; a step is kNanosPerSecond of it
    bool background_ = false;
    bool resuming_ = false; // back from the background, and advance not called since
};

} // namespace platform
