// Label: text rendered once per change by the FontCache (white glyphs), tinted by the node's
// colour when drawn. With fixed dimensions the text is aligned inside them.
#include "engine/scene/Label.h"

#include "engine/assets/FontCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Renderer.h"

namespace eng {

// Creation and setString() both store their inputs and then call render(), which replaces the
// texture and sets the content size from it. draw() changes nothing: it places that texture in the
// content box on every call, so a changed text, font or dimension shows only after another
// render(). Without a texture nothing is drawn.
Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    auto* label = new Label();
    return autoreleaseIfInit(
        label, label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment));
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment,
                        TextVAlignment vAlignment) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    // The texture test lets the same text be tried again when the last render gave none.
    if (text == text_ && texture_)
        return;
    text_ = text;
    render();
}

void Label::render() {
    ++renderedCount_;
    texture_ = FontCache::getInstance().renderText(text_, fontFile_, fontSize_, hAlignment_);
    const Size textSize = texture_ ? texture_->getContentSize() : Size();
    // Each axis is chosen on its own: dimensions 200x0 with text 120x30 give a 200x30 box.
    setContentSize(Size(dimensions_.width > 0 ? dimensions_.width : textSize.width,
                        dimensions_.height > 0 ? dimensions_.height : textSize.height));
}

void Label::draw(Renderer& renderer, const DrawContext& context) const {
    if (!texture_)
        return;
    const Size text = texture_->getContentSize();
    const Size& box = getContentSize();
    float x = 0;
    if (hAlignment_ == TextHAlignment::Center)
        x = (box.width - text.width) / 2;
    else if (hAlignment_ == TextHAlignment::Right)
        x = box.width - text.width;
    // y grows upwards: a box 100 high with text 30 high gives 70 for top, 35 for center. Text
    // taller than the box gives a negative y here and sticks out below.
    float y = box.height - text.height; // top
    if (vAlignment_ == TextVAlignment::Center)
        y = (box.height - text.height) / 2;
    else if (vAlignment_ == TextVAlignment::Bottom)
        y = 0;
    const Vec2 at = context.toDesign(Vec2(x, y));
    const Rect source(0, 0, text.width, text.height);
    const Rect destination(at.x, at.y, text.width * context.scaleX, text.height * context.scaleY);
    // The cast truncates, so adding 0.5 rounds to nearest: opacity 0.5 gives 128.
    const auto alpha = static_cast<std::uint8_t>(context.opacity * 255.0f + 0.5f);
    renderer.drawQuad(texture_.get(), source, destination, getColor(), alpha);
}

} // namespace eng
