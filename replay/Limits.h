// Limits: the largest numbers the command line and input scripts accept, chosen so that
// nothing downstream can overflow (a frame number plus a release frame and the default tail,
// milliseconds times a thousand plus a frame step each frame, a pixel frame the offscreen
// renderer can make). Anything outside is refused with the range in the message.
#pragma once

#include "engine/assets/Texture2D.h"

#include <cstdint>

namespace platform {

// Frame numbers and counts: about a year at 60 frames a second, and inside 32 bits.
inline constexpr long kMaxFrame = 2'000'000'000;
// The end of year 9999 in ms since the epoch; in microseconds it leaves room for any run.
inline constexpr std::int64_t kMaxClockMs = 253'402'300'799'999;
// A window's side and the offscreen frame's: one limit, the largest picture we make.
inline constexpr int kMaxWindowSide = eng::Texture2D::kMaxSide;
// Script coordinates in design points: far outside any screen, far inside float and int.
inline constexpr float kMaxCoordinate = 1'000'000;

} // namespace platform
