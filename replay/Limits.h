// Limits: the largest numbers the command line and input scripts accept, chosen so that
// nothing downstream can overflow (a frame number plus a release frame and the default tail,
// milliseconds times a thousand plus a frame step each frame, a pixel frame the offscreen
// renderer can make). Anything outside is refused with the range in the message.
#pragma once

#include "engine/assets/Texture2D.h"

#include <cstddef>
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
// An input script: 4 million lines is over 18 hours of an event every frame, and 128 MB holds
// them. Read a line at a time, none longer than a line of a script ever needs.
inline constexpr int kMaxScriptLines = 4'000'000;
inline constexpr std::uint64_t kMaxScriptBytes = 128u << 20;
inline constexpr std::size_t kMaxScriptLineBytes = 4096;

} // namespace platform
