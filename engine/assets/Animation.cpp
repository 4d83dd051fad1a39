// Animation: frames, a delay per frame and a loop count; Animate plays it.
#include "engine/assets/Animation.h"

#include "engine/assets/SpriteFrameCache.h"

namespace eng {

Animation* Animation::create() {
    // Handed to the autorelease pool, so a caller that needs the animation beyond the next drain
    // must hold a reference.
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops) {
    Animation* animation = create();
    // Null entries are skipped, so the animation can end up with fewer frames than the list and a
    // shorter duration.
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->delayPerUnit_ = delayPerUnit;
    animation->loops_ = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (frame)
        frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string& frameName) {
    addSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameOrPlaceholder(frameName));
}

// Four frames at 0.1 s played twice last 0.8 s; no frames or zero loops give 0.
float Animation::getDuration() const {
    return delayPerUnit_ * (float)frames_.size() * (float)loops_;
}

} // namespace eng
