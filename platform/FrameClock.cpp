/*
 * Turns elapsed wall time into a count of fixed steps. advance carries the unspent part of a step
 * over in accumulated_, as nanoseconds times the rate, so no division rounds it. setInBackground
 * clears that remainder and arms resuming_, which makes the next foreground advance return 0.
 */
#include "platform/FrameClock.h"

namespace platform {

void FrameClock::setInBackground(bool background) {
    if (background == background_)
        return;
    background_ = background;
    resuming_ = !background;
    accumulated_ = 0;
}

int FrameClock::advance(std::int64_t elapsedNanoseconds) {
    if (background_)
        return 0;
    if (resuming_) {
        resuming_ = false;
        return 0;
    }
    if (elapsedNanoseconds < 0)
        elapsedNanoseconds = 0;
    // A stall of more than a second is dropped before it can overflow anything.
    if (elapsedNanoseconds > kNanosPerSecond)
        elapsedNanoseconds = kNanosPerSecond;
    const std::int64_t offStep = elapsedNanoseconds * rate_ - kNanosPerSecond;
    // At 60 steps a second with a 1 ms tolerance, a 16 ms interval gives an offStep of
    // -40,000,000, within 60,000,000 either way: one step runs and accumulated_ stays as it was.
    if (snap_ > 0 && offStep <= snap_ * rate_ && offStep >= -snap_ * rate_)
        return 1;
    accumulated_ += elapsedNanoseconds * rate_;
    std::int64_t steps = accumulated_ / kNanosPerSecond;
    accumulated_ %= kNanosPerSecond;
    if (steps > maxSteps_) {
        steps = maxSteps_;
        accumulated_ = 0;
    }
    return static_cast<int>(steps);
}

} // namespace platform
