// BlendAvx2: eight pixels at a time, for processors that have AVX2; the build targets plain
// x86-64, so only these functions are compiled for it and they run only when the processor
// says it has it. The same lanes and arithmetic as the SSE2 path, twice as wide.
#include "engine/render/Blend.h"
#include "engine/render/BlendKernels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAM_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace eng::blend {

#if defined(TAM_BLEND_AVX2)

namespace {

#define TAM_AVX2 __attribute__((target("avx2")))

TAM_AVX2 inline __m256i div255x16(__m256i t) { // each lane <= 255 * 255, rounded
    t = _mm256_add_epi16(t, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Four pixels in 16-bit lanes, two in each half (b, g, r, a, b, g, r, a).
TAM_AVX2 inline __m256i blendFour(__m256i s, __m256i d, __m256i mod, bool modulate) {
    if (modulate)
        s = div255x16(_mm256_mullo_epi16(s, mod));
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
    s = _mm256_or_si256(s,
                        _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
    __m256i inverse = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, inverse)));
}

TAM_AVX2 inline __m256i modulationLanes(const Modulation& m) {
    const short b = m.tint.b, g = m.tint.g, r = m.tint.r, a = m.alpha;
    return _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
}

// Unpacking and packing work within each 128-bit half, so the pixels come back in order.
TAM_AVX2 inline __m256i blendEight(__m256i src, __m256i dst, __m256i mod, bool modulate) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i low =
        blendFour(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero), mod, modulate);
    __m256i high =
        blendFour(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero), mod, modulate);
    return _mm256_packus_epi16(low, high);
}

TAM_AVX2 inline void blendEightAt(std::uint32_t* d, __m256i src, __m256i mod, bool modulate) {
    __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), blendEight(src, dst, mod, modulate));
}

template <bool Modulate>
TAM_AVX2 void blendAllOf(const std::uint32_t* s, std::uint32_t* d, int count, const Modulation& m) {
    const __m256i mod = modulationLanes(m);
    int x = 0;
    for (; x + 8 <= count; x += 8)
        blendEightAt(d + x, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x)), mod,
                     Modulate);
    if (x < count) {
        // The last one to seven: masked lanes are neither read nor written (and read as clear).
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - x),
                                                _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256i src = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + x), mask);
        const __m256i dst = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + x), mask);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d + x), mask,
                               blendEight(src, dst, mod, Modulate));
    }
}

TAM_AVX2 void blendAll(const std::uint32_t* s, std::uint32_t* d, int count, const Modulation& m) {
    if (m.on)
        blendAllOf<true>(s, d, count, m);
    else
        blendAllOf<false>(s, d, count, m);
}

TAM_AVX2 void blendTested(const std::uint32_t* s, std::uint32_t* d, int count,
                          const Modulation& m) {
    const __m256i mod = modulationLanes(m);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32((int)0xff000000u);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
        __m256i alphas = _mm256_and_si256(src, alphaMask);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, zero)) == -1)
            continue;
        if (!m.on && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, alphaMask)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), src);
            continue;
        }
        blendEightAt(d + x, src, mod, m.on);
    }
    if (x < count)
        sse2Kernels()->blendTested(s + x, d + x, count - x, m);
}

} // namespace

const Kernels* avx2Kernels() {
    static const Kernels kernels{blendAll, blendTested};
    static const bool available = [] {
        __builtin_cpu_init(); // in case we are asked before the runtime has looked
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return available ? &kernels : nullptr;
}

#else

const Kernels* avx2Kernels() {
    return nullptr;
}

#endif

} // namespace eng::blend
