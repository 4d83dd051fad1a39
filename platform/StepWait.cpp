#include "platform/StepWait.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

void sleepFor(std::int64_t nanoseconds) {
    // A longer sleep would only come from a clock gone wrong; the loop asks again anyway.
    constexpr std::int64_t kLongest = 100'000'000;
    if (nanoseconds > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(std::min(nanoseconds, kLongest)));
}

} // namespace platform
