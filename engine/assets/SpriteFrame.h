// SpriteFrame: a rectangle of a texture shown as one picture. Trimmed frames keep their
// original size and offset, so the sprite's content size is the untrimmed one.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

#include <string>

namespace eng {

class SpriteFrame : public Ref {
public:
    // `rect` in texture pixels (origin top left, as sheets store them); `offset` is the trimmed
    // rectangle's centre minus the original's centre (y up); `originalSize` the untrimmed size.
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, const std::string& name,
                               const Vec2& offset = Vec2(), const Size& originalSize = Size());
    // A whole texture as a frame.
    static SpriteFrame* createWithTexture(Texture2D* texture, const std::string& name);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const std::string& getName() const { return name_; }

protected:
    SpriteFrame() = default;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

} // namespace eng
