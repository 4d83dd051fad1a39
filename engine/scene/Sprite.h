// Sprite: a node that shows a picture, a whole texture or a frame of a sprite sheet. Its
// content size is the picture's size in design points; the anchor is the centre.
//
// A picture or frame that cannot be had gives a visible placeholder of a fixed size (and one
// line on stderr from the asset caches); the sprite is still made, so callers never see null
// from a missing asset.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows another frame; the content size follows it. Animate uses this.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void draw(Renderer& renderer, const DrawContext& context) const override;
    std::string describePicture() const override;

protected:
    Sprite() = default;

private:
    RefPtr<SpriteFrame> frame_;
};

} // namespace eng
