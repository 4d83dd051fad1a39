// 8-bit colours.
#pragma once

#include <cstdint>

namespace eng {

// Holds colours as 8-bit channels that compare channel by channel; a default-constructed colour is
// white, with alpha at its full 255 where it has one.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

} // namespace eng
