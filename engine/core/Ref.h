// Ref: the intrusive reference count every engine object carries.
//
// Ownership rules of the engine:
//  - factories (`create...`) return autoreleased objects: the pool gives up that one reference
//    at the end of the frame, so an object nobody retained by then is freed;
//  - a parent holds one reference to each child, a RefList one to each element, a RefPtr one
//    to its pointee;
//  - the engine retains a node for the duration of every callback it makes on it (timers,
//    actions, touches, menu items), so a callback may remove its own node safely.
// Ref also keeps a count of live objects so that tests can prove a scene cycle leaks nothing.
// Every Ref lives in the engine's pool (engine/core/Pool.h): shots, their actions and the
// nodes they fly in are made and freed by the thousand.
#pragma once

#include "engine/core/Pool.h"

#include <cassert>
#include <cstddef>

namespace eng {

class Ref : public pool::Allocated {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: the engine retains and releases around every callback it makes, thousands a frame.
    void retain() {
        assert(refCount_ > 0 && "retain of a freed object");
        ++refCount_;
    }
    // Frees the object when the count reaches zero. Releasing an object that has no reference
    // left is a programmer error and asserts.
    void release() {
        assert(refCount_ > 0 && "release of an object with no reference left");
        if (--refCount_ == 0)
            delete this;
    }
    // Hands one reference to the current autorelease pool, which releases it at frame end.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refCount_; }

    // Number of Ref objects alive in the process right now.
    static long liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned refCount_ = 1;
};

// Hands a freshly made object (count 1) to the pool when its init succeeded, or frees it and
// returns null. Goes through release() so that classes with protected destructors work.
template <class T> T* autoreleaseIfInit(T* object, bool initialised) {
    if (initialised) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

// Allocates T, runs its init with the given arguments and autoreleases it; frees it and
// returns null when init fails. The common body of every `create` factory.
template <class T, class... Args> T* createAndInit(Args&&... args) {
    T* object = new T();
    return autoreleaseIfInit(object, object->init(static_cast<Args&&>(args)...));
}

} // namespace eng
