// BlendKernels: the row loops of one way of blending (Blend.h), for Blend.cpp to choose from.
// Every kernel gives the bytes of blendPixel for every pixel it is given.
#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace eng::blend {

struct Modulation {
    Color3B tint;
    std::uint8_t alpha;
    bool on; // false when the tint is white and alpha 255: the source is used as it is
};

// `count` pixels of one row, source over target.
using RowKernel = void (*)(const std::uint32_t* source, std::uint32_t* target, int count,
                           const Modulation& modulation);

struct Kernels {
    // For stretches known to be mixed: the vector paths blend every group without testing it.
    RowKernel blendAll;
    // Each group of pixels tested first: a clear one is skipped, a solid one copied when
    // unmodulated. For rows whose runs are not known (scaled ones).
    RowKernel blendTested;
};

const Kernels& scalarKernels();
// Null when the build does not target the instruction set (SSE2: not x86) or the processor
// lacks it (AVX2).
const Kernels* sse2Kernels();
const Kernels* avx2Kernels();

} // namespace eng::blend
