// Blend: the offscreen renderer's own ARGB8888 "source over" copy for quads drawn at their
// natural size, which is most of a frame. SDL's software blitters blend one pixel at a time
// and take a slow path for any colour or alpha modulation; this one blends four at a time
// and modulates at no extra cost.
//
// Every pixel is computed with the same integer formula whatever the path (vector or not),
// so the output is the same on every run and every x86-64 machine:
//   c' = c * mod / 255 (rounded), a' = a * alpha / 255,
//   out = (c' * a' + dst * (255 - a')) / 255 (rounded); out alpha = a' + dstA * (255 - a') / 255.
#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace eng {

struct PixelSpan {
    const std::uint32_t* source;
    int sourcePitch; // in pixels
    std::uint32_t* target;
    int targetPitch; // in pixels
    int width, height;
};

// `opaque`: the source has no translucent pixel (a plain copy when unmodulated).
void blendOver(const PixelSpan& span, Color3B tint, std::uint8_t alpha, bool opaque);

// One pixel by the formula above; the reference for tests and the scalar tail.
std::uint32_t blendPixel(std::uint32_t source, std::uint32_t target, Color3B tint,
                         std::uint8_t alpha);

} // namespace eng
