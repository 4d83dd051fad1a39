// Pool: the allocator of the engine's small hot objects (nodes, actions, timers and the
// walks' entries), which come and go by the thousand in a busy frame.
//
// Objects are cut from one arena in the order they are made, with no header, so that a
// shot's node and actions, made together, sit together, each in as few cache lines as it can
// (one of up to a line never straddles two; a bigger one starts a line). Sizes go in classes
// of 16 bytes up to 512; each class keeps its freed slots on a list and hands back the last
// one freed first: a new shot takes the memory of one that just left, still in the caches.
// Blocks are never given back (the pool's size is the peak's); bigger objects go to the
// global heap.
//
// The engine is single-threaded: only the main thread allocates from the pool. Under the
// address sanitizer the pool steps aside and every call goes to the global heap, so that a
// use after free is still seen.
#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ENG_POOL_BYPASS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENG_POOL_BYPASS 1
#endif
#endif

namespace eng::pool {

#ifdef ENG_POOL_BYPASS
inline constexpr bool kPooled = false;
#else
inline constexpr bool kPooled = true; // false under the address sanitizer
#endif

void* allocate(std::size_t size);
// `size` is the one given to allocate().
void deallocate(void* pointer, std::size_t size) noexcept;

// Class-scope operator new and delete through the pool, for a type and all derived from it
// (the sized delete of a virtual destructor gives the whole object's size).
struct Allocated {
    static void* operator new(std::size_t size) { return allocate(size); }
    static void operator delete(void* pointer, std::size_t size) noexcept {
        deallocate(pointer, size);
    }
};

// A standard allocator over the pool, for the small lists that a walk reads per node.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(pool::allocate(n * sizeof(T))); }
    void deallocate(T* pointer, std::size_t n) noexcept {
        pool::deallocate(pointer, n * sizeof(T));
    }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

} // namespace eng::pool
