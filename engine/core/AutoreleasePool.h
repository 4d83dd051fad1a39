// AutoreleasePool: the objects handed over by `autorelease`, released at the end of each frame
// (Director::mainLoop drains it last) or when a test drains it by hand.
#pragma once

#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far, once per addition. Objects autoreleased while
    // draining go to the next drain.
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace eng
