// Prefetch: asks the caches for the rows a blit will reach next. A frame drawn a 60th of a
// second after the last finds its pictures and its target gone from the caches, and rows a few
// kilobytes apart defeat the processor's own prefetching at each 4 KB page; asked for two rows
// ahead, the memory fetches them while this row is drawn (the background's copy took 10 to 15%
// less CPU a paced frame). Narrow rows gain nothing from it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng::prefetch {

constexpr int kRowsAhead = 2;
constexpr int kNarrowest = 32; // pixels

// `count` pixels to be read, or written, a cache line at a time. No-ops where the compiler has
// no prefetch; a prefetch never faults.
inline void read(const std::uint32_t* pixels, int count) {
#if defined(__GNUC__) || defined(__clang__)
    for (int at = 0; at < count; at += 16)
        __builtin_prefetch(pixels + at, 0, 3);
#else
    (void)pixels, (void)count;
#endif
}

inline void write(std::uint32_t* pixels, int count) {
#if defined(__GNUC__) || defined(__clang__)
    for (int at = 0; at < count; at += 16)
        __builtin_prefetch(pixels + at, 1, 3);
#else
    (void)pixels, (void)count;
#endif
}

// Row `y` of `height` rows of `width` pixels is about to be drawn: prefetches the row kRowsAhead
// below it in the source and the target (pitches in pixels).
inline void ahead(const std::uint32_t* source, std::ptrdiff_t sourcePitch, std::uint32_t* target,
                  std::ptrdiff_t targetPitch, int y, int height, int width) {
    if (width >= kNarrowest && y + kRowsAhead < height) {
        read(source + kRowsAhead * sourcePitch, width);
        write(target + kRowsAhead * targetPitch, width);
    }
}

} // namespace eng::prefetch
