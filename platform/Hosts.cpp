/*
 * Settles the session clock: a requested value wins, and only a recording without one freezes the
 * present time.
 */
#include "platform/Hosts.h"

#include "engine/core/Clock.h"

namespace platform {

std::optional<std::int64_t> sessionClockMs(const HostSetup& setup) {
    if (setup.options->clockMs || !setup.recorder)
        return setup.options->clockMs;
    const eng::WallTime now = eng::WallClock::now();
    return now.seconds * 1000 + now.microseconds / 1000;
}

} // namespace platform
