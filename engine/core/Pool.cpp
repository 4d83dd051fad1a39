// Pool: a free list per size class, over one arena cut in the order objects are made.
#include "engine/core/Pool.h"

#include <cstdint>
#include <new>

namespace eng::pool {

#ifdef ENG_POOL_BYPASS

void* allocate(std::size_t size) {
    return ::operator new(size);
}

void deallocate(void* pointer, std::size_t size) noexcept {
    ::operator delete(pointer, size);
}

#else

namespace {

constexpr std::size_t kGranule = 16; // the alignment operator new promises
constexpr std::size_t kLargest = 512;
constexpr std::size_t kBlock = 256 * 1024;
constexpr std::size_t kLine = 64; // a cache line

struct FreeSlot {
    FreeSlot* next;
};

// Plain data, zero-initialised before any constructor runs: objects made by other statics'
// constructors find it ready, and it is never destroyed under objects freed at exit.
FreeSlot* gFree[kLargest / kGranule + 1]; // by size in granules; the last freed first
char* gNext = nullptr;                    // the rest of the newest block
char* gEnd = nullptr;

std::size_t granulesOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}

// Where in the block an object of `bytes` goes: one of up to a line never straddles two, a
// bigger one starts a line. A frame's walks read a few fields of thousands of objects, and an
// object across two lines would cost them two fetches. The gap skipped is small: objects
// made together are mostly a line's worth or more.
char* placed(char* next, std::size_t bytes) {
    const std::size_t offset = reinterpret_cast<std::uintptr_t>(next) % kLine;
    if (offset == 0 || (bytes <= kLine && offset + bytes <= kLine))
        return next;
    return next + (kLine - offset);
}

} // namespace

void* allocate(std::size_t size) {
    if (size > kLargest)
        return ::operator new(size);
    const std::size_t granules = granulesOf(size == 0 ? 1 : size);
    if (FreeSlot* slot = gFree[granules]) {
        gFree[granules] = slot->next;
        return slot;
    }
    const std::size_t bytes = granules * kGranule;
    char* pointer = gNext ? placed(gNext, bytes) : nullptr;
    if (!pointer || pointer + bytes > gEnd) {
        // The tail of the old block is left: at most one largest object's worth per block.
        gNext = static_cast<char*>(::operator new (kBlock, std::align_val_t{kLine}));
        gEnd = gNext + kBlock;
        pointer = gNext;
    }
    gNext = pointer + bytes;
    return pointer;
}

void deallocate(void* pointer, std::size_t size) noexcept {
    if (!pointer)
        return;
    if (size > kLargest) {
        ::operator delete(pointer, size);
        return;
    }
    const std::size_t granules = granulesOf(size == 0 ? 1 : size);
    auto* slot = static_cast<FreeSlot*>(pointer);
    slot->next = gFree[granules];
    gFree[granules] = slot;
}

#endif

} // namespace eng::pool
