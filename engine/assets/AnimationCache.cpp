// AnimationCache: named animations; holds one reference to each.
#include "engine/assets/AnimationCache.h"

#include "engine/core/Log.h"

namespace eng {

AnimationCache& AnimationCache::getInstance() {
    static AnimationCache instance;
    return instance;
}

// An existing entry of the same name is replaced and its reference dropped; a null animation
// leaves it untouched.
void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation)
        animations_[name] = animation;
}

// The pointer is borrowed from the cache: retain it if it must outlive a removal or purge.
Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto found = animations_.find(name);
    if (found != animations_.end())
        return found->second.get();
    logOnce("assets", "animation\n" + name, "no animation named '%s'", name.c_str());
    return nullptr;
}

void AnimationCache::removeAnimation(const std::string& name) {
    animations_.erase(name);
}

} // namespace eng
