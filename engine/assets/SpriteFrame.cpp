// SpriteFrame: a texture rectangle with its untrimmed size; holds its texture.
#include "engine/assets/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, const std::string& name,
                                 const Vec2& offset, const Size& originalSize) {
    if (!texture)
        texture = Texture2D::createPlaceholder(name);
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->offset_ = offset;
    // Both sides must be positive for the given size to count. With a 32x16 rectangle, a size of
    // 40x0 is dropped and 32x16 is used.
    frame->originalSize_ =
        (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    frame->name_ = name;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const std::string& name) {
    // create() has the same check, but the texture's size is read for the rectangle before
    // create() runs.
    if (!texture)
        texture = Texture2D::createPlaceholder(name);
    Rect whole(0, 0, (float)texture->getPixelsWide(), (float)texture->getPixelsHigh());
    return create(texture, whole, name);
}

} // namespace eng
