// Blend: the offscreen renderer's own ARGB8888 "source over" copy for quads drawn at their
// natural size, which is most of a frame. SDL's software blitters blend one pixel at a time
// and take a slow path for any colour or alpha modulation; this one blends four or eight at a
// time, modulates at no extra cost, and with a picture's AlphaRuns skips its clear stretches
// and copies its solid ones without testing a pixel.
//
// Every pixel is computed with the same integer formula whatever the path (scalar, SSE2 or
// AVX2, the best the processor has is picked at run time), so the output is the same on every
// run and every machine:
//   c' = c * mod / 255 (rounded), a' = a * alpha / 255,
//   out = (c' * a' + dst * (255 - a')) / 255 (rounded); out alpha = a' + dstA * (255 - a') / 255.
#pragma once

#include "engine/assets/AlphaRuns.h"
#include "engine/core/Color.h"

#include <cstdint>

namespace eng {

struct PixelSpan {
    const std::uint32_t* source;
    int sourcePitch; // in pixels
    std::uint32_t* target;
    int targetPitch; // in pixels
    int width, height;
    // When given: the runs of the picture the source lies in, and the source's first column and
    // row in that picture. Without them every group of pixels is tested.
    const AlphaRuns* runs = nullptr;
    int runsX = 0, runsY = 0;
};

// `opaque`: the source has no translucent pixel (a plain copy when unmodulated).
void blendOver(const PixelSpan& span, Color3B tint, std::uint8_t alpha, bool opaque);

// One pixel by the formula above; the reference for tests and the scalar tail.
std::uint32_t blendPixel(std::uint32_t source, std::uint32_t target, Color3B tint,
                         std::uint8_t alpha);

// The ways of blending, for tests and benchmarks that compare them; blendOver takes the best
// one available.
enum class BlendPath { Scalar, Sse2, Avx2 };
bool blendPathAvailable(BlendPath path);
BlendPath bestBlendPath();
const char* blendPathName(BlendPath path);
// blendOver on the given path, which must be available.
void blendOverWith(BlendPath path, const PixelSpan& span, Color3B tint, std::uint8_t alpha,
                   bool opaque);

} // namespace eng
