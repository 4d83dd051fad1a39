// The pool of engine objects: every size gets memory of its own, aligned as operator new's, and
// a freed slot is handed to the next object of its size.
#include "engine/core/Pool.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/time/Actions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace eng;

namespace {

// Sizes on both sides of the class edges, the largest pooled one and past it.
constexpr std::size_t kSizes[] = {1, 8, 15, 16, 17, 40, 64, 65, 136, 144, 255, 511, 512, 513, 4096};

TEST(Pool, EverySizeGetsAlignedMemoryThatKeepsItsBytes) {
    struct Block {
        unsigned char* bytes;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    unsigned char fill = 1;
    // Several of each, interleaved, so that neighbours in the arena would overwrite each other.
    for (int round = 0; round < 50; ++round) {
        for (std::size_t size : kSizes) {
            auto* bytes = static_cast<unsigned char*>(pool::allocate(size));
            ASSERT_NE(bytes, nullptr) << "size " << size;
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % 16, 0u) << "size " << size;
            std::memset(bytes, fill, size);
            blocks.push_back({bytes, size, fill});
            fill = static_cast<unsigned char>(fill % 250 + 1);
        }
    }
    for (const Block& block : blocks) {
        for (std::size_t i = 0; i < block.size; ++i)
            ASSERT_EQ(block.bytes[i], block.fill) << "size " << block.size << ", byte " << i;
        pool::deallocate(block.bytes, block.size);
    }
}

TEST(Pool, TheLastFreedSlotOfASizeIsTheNextOneGiven) {
    if (!pool::kPooled)
        GTEST_SKIP() << "the sanitizer's heap stands in for the pool";
    // Two sizes of one class share their slots; another class does not take them.
    void* first = pool::allocate(40);
    void* second = pool::allocate(40);
    pool::deallocate(first, 40);
    pool::deallocate(second, 40);
    void* other = pool::allocate(100);
    void* again = pool::allocate(33);
    void* last = pool::allocate(48);
    EXPECT_NE(other, second);
    EXPECT_EQ(again, second);
    EXPECT_EQ(last, first);
    pool::deallocate(other, 100);
    pool::deallocate(again, 33);
    pool::deallocate(last, 48);

    // The same for engine objects: a shot's move takes the memory of the one that just went.
    MoveTo* gone = MoveTo::create(1, Vec2(0, 0));
    gone->retain();
    AutoreleasePool::current().drain();
    const void* slot = gone;
    gone->release();
    MoveTo* next = MoveTo::create(1, Vec2(5, 5));
    EXPECT_EQ(static_cast<const void*>(next), slot);
    AutoreleasePool::current().drain();
}

} // namespace
