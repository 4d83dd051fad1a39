// StepWait: how the desktop loop waits between game steps.
//
// It sleeps until the next step is due instead of polling: events are only taken at a step,
// so waking for each of them (a mouse reports its motion hundreds of times a second) would buy
// nothing, and a laptop's CPU stays asleep between frames.
#pragma once

#include <cstdint>

namespace platform {

// Sleeps about `nanoseconds` (to the scheduler's precision, well under a millisecond on Linux),
// at most a tenth of a second; returns at once for 0 or less.
void sleepFor(std::int64_t nanoseconds);

} // namespace platform
