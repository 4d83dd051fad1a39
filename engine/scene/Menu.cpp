// Menu and ImageButton. The menu claims a touch that begins on one of its buttons and tracks
// that button only: pressed while the finger is over it, fired on a release inside it.
#include "engine/scene/Menu.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

// --- ImageButton ------------------------------------------------------------------------

ImageButton* ImageButton::create(const std::string& normalPicture,
                                 const std::string& pressedPicture, ButtonCallback callback) {
    auto* button = new ImageButton();
    return autoreleaseIfInit(button,
                             button->init(normalPicture, pressedPicture, std::move(callback)));
}

// The two sprites are held by reference and not added as children, so the scene walk does not
// reach them: draw() has to draw them itself.
bool ImageButton::init(const std::string& normalPicture, const std::string& pressedPicture,
                       ButtonCallback callback) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    normal_ = Sprite::create(normalPicture);
    pressed_sprite_ = Sprite::create(pressedPicture);
    callback_ = std::move(callback);
    // The normal picture alone sets the button's size, and with it the area buttonAt() tests; a
    // larger pressed picture does not widen that area.
    const Size size = normal_->getContentSize();
    setContentSize(size);
    // Both pictures are centred on the button, so a pressed picture of another size stays put.
    normal_->setPosition(size.width / 2, size.height / 2);
    pressed_sprite_->setPosition(size.width / 2, size.height / 2);
    return true;
}

void ImageButton::setPressed(bool pressed) {
    pressed_ = pressed;
}

// Losing the focus keeps the outline texture, so moving the focus back and forth does not create
// it again.
void ImageButton::setFocused(bool focused) {
    focused_ = focused;
    if (focused && !outline_)
        outline_ = Texture2D::createWhite("focus outline");
}

// The sound comes first and does not depend on the callback: a button without one still clicks.
void ImageButton::activate() {
    if (pressSound_)
        AudioEngine::getInstance().playEffect(*pressSound_);
    if (!callback_)
        return;
    RefPtr<ImageButton> keep(this);      // the callback may remove the button or its whole scene
    ButtonCallback callback = callback_; // and may replace this very callback
    callback(this);
}

std::string ImageButton::describePicture() const {
    const Sprite* shown = shownSprite();
    return shown ? shown->describePicture() : std::string();
}

// The context passed in is the button's own, so the sprite's is derived from it here, as visit()
// would do for a child.
void ImageButton::draw(Renderer& renderer, const DrawContext& context) const {
    const Sprite* shown = shownSprite();
    if (shown && shown->isVisible())
        shown->draw(renderer, shown->contextFrom(context));
    if (focused_)
        drawOutline(renderer, context);
}

void ImageButton::drawOutline(Renderer& renderer, const DrawContext& context) const {
    if (!outline_)
        return;
    constexpr float kWidth = 4;              // design points
    constexpr Color3B kColour{255, 214, 10}; // a warm yellow that no picture uses
    // Around the picture shown, which is centred on the button and may be the larger one.
    const Size box = getContentSize();
    const Sprite* shown = shownSprite();
    const Size size = shown ? shown->getContentSize() : box;
    // With a 100 x 40 button and a 120 x 50 picture, low is (-14, -9) and the opposite corner
    // (114, 49): the picture's edges plus 4 on each side.
    const Vec2 low((box.width - size.width) / 2 - kWidth, (box.height - size.height) / 2 - kWidth);
    const Vec2 a = context.toDesign(low);
    const Vec2 b = context.toDesign(low + Vec2(size.width + 2 * kWidth, size.height + 2 * kWidth));
    const float w = b.x - a.x, h = b.y - a.y;
    // The bars are drawn in design space, so their thickness has to follow the accumulated scale
    // as the corners already do.
    const float tx = kWidth * context.scaleX, ty = kWidth * context.scaleY;
    const Rect pixel(0, 0, 1, 1);
    // The cast truncates, so adding a half rounds to the nearest step: opacity 0.5 gives 128.
    const auto alpha = static_cast<std::uint8_t>(context.opacity * 255.0f + 0.5f);
    for (const Rect& bar : {Rect(a.x, a.y, w, ty), Rect(a.x, b.y - ty, w, ty),
                            Rect(a.x, a.y, tx, h), Rect(b.x - tx, a.y, tx, h)})
        renderer.drawQuad(outline_.get(), pixel, bar, kColour, alpha);
}

// --- Menu -------------------------------------------------------------------------------

Menu* Menu::create(std::initializer_list<ImageButton*> buttons) {
    return createWithArray(std::vector<ImageButton*>(buttons));
}

Menu* Menu::createWithArray(const std::vector<ImageButton*>& buttons) {
    auto* menu = new Menu();
    return autoreleaseIfInit(menu, menu->initWithArray(buttons));
}

// Null entries are skipped, and a button listed twice is added once, because addChild() refuses a
// node that has a parent.
bool Menu::initWithArray(const std::vector<ImageButton*>& buttons) {
    if (!Layer::init())
        return false;
    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(true);
    for (ImageButton* button : buttons)
        if (button)
            addChild(button);
    return true;
}

// Disabling in the middle of a touch drops the claim for good: enabling again does not revive it,
// and the finger must begin anew.
void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled)
        letGo();
}

// The local reference is taken before selected_ is cleared, so the button outlives this call even
// if the menu held the last one.
RefPtr<ImageButton> Menu::letGo() {
    RefPtr<ImageButton> button = selected_;
    selected_ = nullptr;
    selectedTouch_ = -1;
    if (button)
        button->setPressed(false);
    return button;
}

// Walks the children against draw order, so where buttons overlap the one drawn on top wins;
// hidden and disabled ones let the touch through to those below.
ImageButton* Menu::buttonAt(const Vec2& worldPoint) const {
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* button = dynamic_cast<ImageButton*>(*it);
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        const Rect box = button->getBoundingBox();
        const Vec2 a = convertToWorldSpace(box.origin);
        const Vec2 b = convertToWorldSpace(Vec2(box.getMaxX(), box.getMaxY()));
        // A negative scale on the menu or an ancestor swaps the corners: x running from 300 to 200
        // becomes an origin of 200 and a width of 100.
        const Rect world(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                         std::abs(b.y - a.y));
        if (world.containsPoint(worldPoint))
            return button;
    }
    return nullptr;
}

// While one touch is claimed a second finger is refused, so selected_ and selectedTouch_ always
// describe the same touch.
bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || !isVisible() || selected_)
        return false;
    ImageButton* button = buttonAt(touch->getLocation());
    if (!button)
        return false;
    selected_ = button;
    selectedTouch_ = touch->getID();
    button->setPressed(true);
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (!selected_ || touch->getID() != selectedTouch_)
        return;
    // Sliding onto another button only releases the first one, and sliding back presses it again.
    selected_->setPressed(buttonAt(touch->getLocation()) == selected_.get());
}

void Menu::onTouchEnded(Touch* touch) {
    if (!selected_ || touch->getID() != selectedTouch_)
        return;
    // The claim is cleared before the callback runs, so a callback that disables or changes this
    // menu finds no touch in progress. The local reference keeps the button for the comparison and
    // the call.
    RefPtr<ImageButton> button = letGo();
    // The state is tested again because the menu or the button may have been disabled, hidden or
    // moved since the touch began.
    if (enabled_ && isVisible() && !isPaused() && buttonAt(touch->getLocation()) == button.get())
        button->activate();
}

// A cancelled touch unpresses the button without firing it.
void Menu::onTouchCancelled(Touch* touch) {
    if (selected_ && touch->getID() == selectedTouch_)
        letGo();
}

} // namespace eng
