// Blend: the scalar formula, the choice of path, and the walk of a row's runs.
#include "engine/render/Blend.h"

#include "engine/render/BlendKernels.h"

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Adding t >> 8 before the last shift divides by 255 without a division: 382 (1.498) gives 511 >>
// 8 = 1, and 383 (1.502) gives 512 >> 8 = 2.
inline std::uint32_t div255(std::uint32_t t) { // t <= 255 * 255, rounded
    t += 128;
    return (t + (t >> 8)) >> 8;
}

// One pixel at a time, the clear ones skipped and (unmodulated) the solid ones copied, which
// leaves the formula's bytes: so for mixed runs too.
void scalarRow(const std::uint32_t* s, std::uint32_t* d, int count, const blend::Modulation& m) {
    for (int x = 0; x < count; ++x) {
        const std::uint32_t alpha = s[x] >> 24;
        if (alpha == 0)
            continue;
        // At alpha 255 the formula yields div255(c * 255) = c, so the copy is exact. Under
        // modulation a solid pixel may change colour or turn translucent, so it must be blended.
        d[x] = (alpha == 0xff && !m.on) ? s[x] : blendPixel(s[x], d[x], m.tint, m.alpha);
    }
}

// Null means the path cannot run here; blendPathAvailable relies on that, and blendOverWith
// dereferences the result unchecked.
const blend::Kernels* kernelsOf(BlendPath path) {
    switch (path) {
    case BlendPath::Scalar:
        return &blend::scalarKernels();
    case BlendPath::Sse2:
        return blend::sse2Kernels();
    case BlendPath::Avx2:
        return blend::avx2Kernels();
    }
    return nullptr;
}

// One row: the stretches its runs mark clear are skipped, the solid ones copied (when nothing
// modulates them), the rest blended. `sourceX` is the row's first column in the picture.
void blendRuns(const std::uint32_t* s, std::uint32_t* d, int width, int sourceX,
               std::span<const AlphaRuns::Run> runs, const blend::Kernels& kernels,
               const blend::Modulation& m) {
    // Finds the first run ending past sourceX; ends are exclusive picture columns. With ends 10,
    // 30, 64, sourceX 10 and width 40, it starts at the run ending at 30, which covers x 0 to 19;
    // the next is cut at 40. Pixels beyond the last run stay untouched.
    auto run = std::upper_bound(runs.begin(), runs.end(), sourceX,
                                [](int x, const AlphaRuns::Run& r) { return x < (int)r.end; });
    for (int x = 0; x < width && run != runs.end(); ++run) {
        const int end = std::min((int)run->end - sourceX, width);
        const int count = end - x;
        // A modulated Copy run falls through to blendAll, since its pixels no longer equal the
        // source.
        if (run->kind == AlphaRuns::Kind::Copy && !m.on)
            std::memcpy(d + x, s + x, (std::size_t)count * 4);
        else if (run->kind != AlphaRuns::Kind::Skip)
            kernels.blendAll(s + x, d + x, count, m);
        x = end;
    }
}

} // namespace

namespace blend {

const Kernels& scalarKernels() {
    static const Kernels kernels{scalarRow, scalarRow};
    return kernels;
}

} // namespace blend

std::uint32_t blendPixel(std::uint32_t source, std::uint32_t target, Color3B tint,
                         std::uint8_t alpha) {
    // Colours are not premultiplied: each is multiplied by a below. As a + inverse is 255, every
    // sum stays within div255's range. Unmodulated 0x80ff0000 over 0xff000000 has a = 128, outR =
    // div255(255 * 128) = 128, and gives 0xff800000.
    std::uint32_t a = div255((source >> 24) * alpha);
    std::uint32_t r = div255((source >> 16 & 0xff) * tint.r);
    std::uint32_t g = div255((source >> 8 & 0xff) * tint.g);
    std::uint32_t b = div255((source & 0xff) * tint.b);
    std::uint32_t inverse = 255 - a;
    std::uint32_t outA = div255(255 * a + (target >> 24) * inverse);
    std::uint32_t outR = div255(r * a + (target >> 16 & 0xff) * inverse);
    std::uint32_t outG = div255(g * a + (target >> 8 & 0xff) * inverse);
    std::uint32_t outB = div255(b * a + (target & 0xff) * inverse);
    return outA << 24 | outR << 16 | outG << 8 | outB;
}

bool blendPathAvailable(BlendPath path) {
    return kernelsOf(path) != nullptr;
}

BlendPath bestBlendPath() {
    static const BlendPath best = blendPathAvailable(BlendPath::Avx2)   ? BlendPath::Avx2
                                  : blendPathAvailable(BlendPath::Sse2) ? BlendPath::Sse2
                                                                        : BlendPath::Scalar;
    return best;
}

const char* blendPathName(BlendPath path) {
    static const char* const names[] = {"scalar", "SSE2", "AVX2"};
    // Indexed by enum value, so the names must keep BlendPath's order.
    return names[(int)path];
}

void blendOverWith(BlendPath path, const PixelSpan& span, Color3B tint, std::uint8_t alpha,
                   bool opaque) {
    const blend::Modulation m{tint, alpha, !(tint == Color3B::white()) || alpha != 255};
    // Alpha 0 would leave every target pixel as it is. Sizes must be positive before the casts to
    // size_t below, where a negative width would become a huge byte count.
    if (span.width <= 0 || span.height <= 0 || alpha == 0)
        return;
    if (opaque && !m.on) {
        for (int y = 0; y < span.height; ++y)
            std::memcpy(span.target + (std::size_t)y * span.targetPitch,
                        span.source + (std::size_t)y * span.sourcePitch,
                        (std::size_t)span.width * 4);
        return;
    }
    const blend::Kernels& kernels = *kernelsOf(path);
    for (int y = 0; y < span.height; ++y) {
        const std::uint32_t* s = span.source + (std::size_t)y * span.sourcePitch;
        std::uint32_t* d = span.target + (std::size_t)y * span.targetPitch;
        // Runs are looked up in picture coordinates, so the span's row y is shifted by runsY,
        // while s already points at the span's first column.
        if (span.runs)
            blendRuns(s, d, span.width, span.runsX, span.runs->row(span.runsY + y), kernels, m);
        else
            kernels.blendTested(s, d, span.width, m);
    }
}

void blendOver(const PixelSpan& span, Color3B tint, std::uint8_t alpha, bool opaque) {
    // Chosen on the first call and kept, so later calls do not probe the processor again.
    static const BlendPath path = bestBlendPath();
    blendOverWith(path, span, tint, alpha, opaque);
}

} // namespace eng
