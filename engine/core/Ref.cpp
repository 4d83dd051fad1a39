// Ref: intrusive counting and the process-wide count of live objects.
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <atomic>
#include <cassert>

namespace eng {

namespace {
std::atomic<long> gLive{0};
}

Ref::Ref() {
    ++gLive;
}

Ref::~Ref() {
    --gLive;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

long Ref::liveCount() {
    return gLive.load();
}

} // namespace eng
