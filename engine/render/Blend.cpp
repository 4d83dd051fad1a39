// Blend: SSE2 where the compiler targets it (always on x86-64), the scalar formula elsewhere
// and for row tails.
#include "engine/render/Blend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// Divides by 255 with shifts alone. For t = 25600 the sum is 25728, its high byte is 100, and
// 25828 >> 8 gives 100, the rounded quotient.
inline std::uint32_t div255(std::uint32_t t) { // t <= 255 * 255, rounded
    t += 128;
    return (t + (t >> 8)) >> 8;
}

#if defined(__SSE2__)
// The same steps in eight unsigned lanes. The largest input, 65025, grows to 65153 and then 65407,
// which still fits 16 bits; the shifts must be logical because such values have the top bit set.
inline __m128i div255x8(__m128i t) {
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
    // The two weights add up to 255, so the sum stays within 65025, the limit div255x8 needs.
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, inverse)));
}
#endif

} // namespace

std::uint32_t blendPixel(std::uint32_t source, std::uint32_t target, Color3B tint,
                         std::uint8_t alpha) {
    std::uint32_t a = div255((source >> 24) * alpha);
    std::uint32_t r = div255((source >> 16 & 0xff) * tint.r);
    std::uint32_t g = div255((source >> 8 & 0xff) * tint.g);
    std::uint32_t b = div255((source & 0xff) * tint.b);
    std::uint32_t inverse = 255 - a;
    // Over an opaque target this is 255 * a + 255 * (255 - a) = 65025, which gives 255, so an
    // opaque target stays opaque.
    std::uint32_t outA = div255(255 * a + (target >> 24) * inverse);
    std::uint32_t outR = div255(r * a + (target >> 16 & 0xff) * inverse);
    std::uint32_t outG = div255(g * a + (target >> 8 & 0xff) * inverse);
    std::uint32_t outB = div255(b * a + (target & 0xff) * inverse);
    return outA << 24 | outR << 16 | outG << 8 | outB;
}

void blendOver(const PixelSpan& span, Color3B tint, std::uint8_t alpha, bool opaque) {
    bool modulate = !(tint == Color3B::white()) || alpha != 255;
    // Must precede the copy below: a negative width cast to size_t would become a huge length.
    if (span.width <= 0 || span.height <= 0 || alpha == 0)
        return;
    // Here `opaque` is the caller's promise and is not checked; a translucent pixel would be
    // copied unblended.
    if (opaque && !modulate) {
        for (int y = 0; y < span.height; ++y)
            std::memcpy(span.target + (std::size_t)y * span.targetPitch,
                        span.source + (std::size_t)y * span.sourcePitch,
                        (std::size_t)span.width * 4);
        return;
    }
#if defined(__SSE2__)
    // The arguments run from the highest lane down, so this matches the b, g, r, a order of the
    // unpacked pixels.
    const __m128i mod = _mm_set_epi16(alpha, tint.r, tint.g, tint.b, alpha, tint.r, tint.g, tint.b);
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32((int)0xff000000u);
#endif
    for (int y = 0; y < span.height; ++y) {
        const std::uint32_t* s = span.source + (std::size_t)y * span.sourcePitch;
        std::uint32_t* d = span.target + (std::size_t)y * span.targetPitch;
        int x = 0;
#if defined(__SSE2__)
        for (; x + 4 <= span.width; x += 4) {
            __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            __m128i alphas = _mm_and_si128(src, alphaMask);
            int transparent = _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero));
            // Skipping matches the formula: with a = 0 each target channel comes back as 255 * d /
            // 255 = d.
            if (transparent == 0xffff)
                continue; // the common case around a sprite's outline
            // With a = 255 the target's weight is 0, so storing the source unchanged gives the
            // blended result without reading the target.
            if (!modulate && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alphaMask)) == 0xffff) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), src);
                continue;
            }
            __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            __m128i low =
                blendTwo(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), mod, modulate);
            __m128i high =
                blendTwo(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), mod, modulate);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(low, high));
        }
#endif
        // Carries on where the vector loop stopped: a width of 10 leaves pixels 8 and 9. Without
        // SSE2 it does the whole row.
        for (; x < span.width; ++x)
            if (s[x] >> 24)
                d[x] = blendPixel(s[x], d[x], tint, alpha);
    }
}

} // namespace eng
