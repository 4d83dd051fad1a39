// The wall clock the game reads (it seeds its random generator from it). Hosts can fix it so
// that a run repeats exactly: then it starts at the given time and advances by one frame
// step each frame.
#pragma once

#include <cstdint>
#include <optional>

namespace eng {

struct WallTime {
    std::int64_t seconds = 0;
    std::int64_t microseconds = 0;
};

class WallClock {
public:
    // Real time, or the fixed clock when one is set.
    static WallTime now();
    // Fix the clock at `epochMs` milliseconds since the epoch; nullopt goes back to real time.
    static void fix(std::optional<std::int64_t> epochMs);
    // Called once per frame by the director: a fixed clock moves on by `seconds`.
    static void advance(double seconds);
};

} // namespace eng
