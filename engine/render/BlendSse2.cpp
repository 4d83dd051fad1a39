// BlendSse2: four pixels at a time in 16-bit lanes; part of every x86-64 processor.
#include "engine/render/Blend.h"
#include "engine/render/BlendKernels.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::blend {

#if defined(__SSE2__)

namespace {

inline __m128i div255x8(__m128i t) { // each lane <= 255 * 255, rounded
    t = _mm_add_epi16(t, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes (b, g, r, a, b, g, r, a).
inline __m128i blendTwo(__m128i s, __m128i d, __m128i mod, bool modulate) {
    if (modulate)
        s = div255x8(_mm_mullo_epi16(s, mod));
    // Broadcast each pixel's alpha to its four lanes.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    // The alpha lane blends 255 over the target's alpha: a + dA * (1 - a).
    s = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inverse)));
}

inline __m128i modulationLanes(const Modulation& m) {
    return _mm_set_epi16(m.alpha, m.tint.r, m.tint.g, m.tint.b, m.alpha, m.tint.r, m.tint.g,
                         m.tint.b);
}

inline __m128i blendFour(__m128i src, __m128i dst, __m128i mod, bool modulate) {
    const __m128i zero = _mm_setzero_si128();
    __m128i low =
        blendTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), mod, modulate);
    __m128i high =
        blendTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), mod, modulate);
    return _mm_packus_epi16(low, high);
}

inline void blendFourAt(std::uint32_t* d, __m128i src, __m128i mod, bool modulate) {
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), blendFour(src, dst, mod, modulate));
}

// The first `count` (1 to 3) pixels; the lanes past them are clear and stay unwritten.
inline __m128i loadPart(const std::uint32_t* p, int count) {
    return _mm_setr_epi32((int)p[0], count > 1 ? (int)p[1] : 0, count > 2 ? (int)p[2] : 0, 0);
}

inline void storePart(std::uint32_t* p, __m128i pixels, int count) {
    alignas(16) std::uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), pixels);
    for (int i = 0; i < count; ++i)
        p[i] = lanes[i];
}

template <bool Modulate>
void blendAllOf(const std::uint32_t* s, std::uint32_t* d, int count, const Modulation& m) {
    const __m128i mod = modulationLanes(m);
    int x = 0;
    for (; x + 4 <= count; x += 4)
        blendFourAt(d + x, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x)), mod, Modulate);
    if (x < count) // the last one to three in a group of four padded with clear pixels
        storePart(d + x,
                  blendFour(loadPart(s + x, count - x), loadPart(d + x, count - x), mod, Modulate),
                  count - x);
}

void blendAll(const std::uint32_t* s, std::uint32_t* d, int count, const Modulation& m) {
    (m.on ? blendAllOf<true> : blendAllOf<false>)(s, d, count, m);
}

void blendTested(const std::uint32_t* s, std::uint32_t* d, int count, const Modulation& m) {
    const __m128i mod = modulationLanes(m);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32((int)0xff000000u);
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        __m128i alphas = _mm_and_si128(src, alphaMask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff)
            continue; // the common case around a sprite's outline
        if (!m.on && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaMask)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), src);
            continue;
        }
        blendFourAt(d + x, src, mod, m.on);
    }
    if (x < count)
        scalarKernels().blendTested(s + x, d + x, count - x, m);
}

} // namespace

const Kernels* sse2Kernels() {
    static const Kernels kernels{blendAll, blendTested};
    return &kernels;
}

#else

const Kernels* sse2Kernels() {
    return nullptr;
}

#endif

} // namespace eng::blend
