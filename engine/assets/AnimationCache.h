// AnimationCache: named animations shared by a level; purged entirely on screen changes.
#pragma once

#include "engine/assets/Animation.h"
#include "engine/core/RefPtr.h"

#include <map>
#include <string>

namespace eng {

class AnimationCache {
public:
    static AnimationCache& getInstance();

    void addAnimation(Animation* animation, const std::string& name);
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void purge() { animations_.clear(); }
    std::size_t count() const { return animations_.size(); }

private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

} // namespace eng
