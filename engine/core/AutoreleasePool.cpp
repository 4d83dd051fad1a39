// AutoreleasePool: one pool for the main thread, drained by the director at frame end.
#include "engine/core/AutoreleasePool.h"

#include "engine/core/Ref.h"

namespace eng {

AutoreleasePool& AutoreleasePool::current() {
    // Never destroyed: objects may still be released while statics go away at exit.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    // Take the batch first: destructors that autorelease land in the next drain.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch)
        object->release();
    // Keep the allocation for the next frame when nothing was added meanwhile.
    if (objects_.empty()) {
        batch.clear();
        objects_.swap(batch);
    }
}

} // namespace eng
