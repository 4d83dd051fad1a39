// Sprite: draws its SpriteFrame's rectangle; a trimmed frame sits at its offset inside the
// untrimmed content size. Pictures come from the asset caches, which never answer null.
#include "engine/scene/Sprite.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// A frame whose original size has a zero or negative side falls back to the size of its rectangle.
// Both setSpriteFrame() and draw() measure through this function, so the content size and the
// drawn picture's place inside it agree.
Size untrimmedSize(const SpriteFrame& frame) {
    const Size& original = frame.getOriginalSize();
    if (original.width > 0 && original.height > 0)
        return original;
    return frame.getRect().size;
}

} // namespace

Sprite* Sprite::create(const std::string& fileName) {
    auto* sprite = new Sprite();
    return autoreleaseIfInit(sprite, sprite->initWithFile(fileName));
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    return autoreleaseIfInit(sprite, sprite->initWithSpriteFrameName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    return autoreleaseIfInit(sprite, sprite->initWithSpriteFrame(frame));
}

bool Sprite::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    return initWithSpriteFrame(SpriteFrame::createWithTexture(texture, fileName));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(
        SpriteFrameCache::getInstance().getSpriteFrameOrPlaceholder(frameName));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Not the virtual init(): a game sprite's init() calls the initWith... forms.
    if (!Sprite::init())
        return false;
    setSpriteFrame(frame);
    return true;
}

// A null frame is accepted: draw() then shows nothing, and the content size stays that of the
// previous frame, so the node's layout does not collapse.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    if (frame)
        setContentSize(untrimmedSize(*frame));
}

void Sprite::draw(Renderer& renderer, const DrawContext& context) const {
    if (!frame_ || !frame_->getTexture())
        return;
    // Without geometry there is no position, scale or opacity to apply, so the quad goes out with
    // an empty destination and full alpha.
    if (!context.geometry) {
        renderer.drawQuad(frame_->getTexture(), frame_->getRect(), Rect(), getColor(), 255);
        return;
    }
    const Size content = untrimmedSize(*frame_);
    const Rect& source = frame_->getRect();
    const Vec2& offset = frame_->getOffset();
    // The offset runs from the centre of the untrimmed box to the centre of the trimmed rectangle;
    // subtracting half the rectangle gives its minimum corner. With content 100 x 80, source 60 x
    // 40 and offset (10, -5), local is (50 + 10 - 30, 40 - 5 - 20) = (30, 15).
    const Vec2 local(content.width / 2 + offset.x - source.size.width / 2,
                     content.height / 2 + offset.y - source.size.height / 2);
    const Vec2 at = context.toDesign(local);
    Rect destination(at.x, at.y, source.size.width * context.scaleX,
                     source.size.height * context.scaleY);
    // Adding 0.5 before the cast rounds to nearest: opacity 0.5 gives 128 and 1.0 gives 255. The
    // opacity must lie within 0 to 1 for the result to fit the byte.
    const auto alpha = static_cast<std::uint8_t>(context.opacity * 255.0f + 0.5f);
    renderer.drawQuad(frame_->getTexture(), source, destination, getColor(), alpha);
}

std::string Sprite::describePicture() const {
    return frame_ ? frame_->getName() : std::string();
}

} // namespace eng
