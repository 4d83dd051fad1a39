// Animation: a list of frames with a delay per frame and a loop count, played by Animate.
#pragma once

#include "engine/assets/SpriteFrame.h"
#include "engine/core/RefPtr.h"

#include <vector>

namespace eng {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame from the SpriteFrameCache by name (a placeholder when absent).
    void addSpriteFrameWithName(const std::string& frameName);
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    // delay per frame times frames times loops
    float getDuration() const;

protected:
    Animation() = default;

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

} // namespace eng
