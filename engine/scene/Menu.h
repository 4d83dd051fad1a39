// Menu and ImageButton: a layer of buttons with a normal and a pressed picture.
//
// A menu listens one by one and swallows: it claims a touch that begins on an enabled, visible
// button of an enabled, visible menu, shows that button's pressed picture while the finger is
// on it, and fires the button's callback when the touch ends inside it. Disabling a menu (or a
// button) makes it ignore touches; hiding it does too.
//
// Keys reach menus too (MenuFocus): on a screen whose top-most menu is focusable, the arrows
// move a focus between its buttons and Enter or Space presses the focused one. A focused button
// shows its pressed picture inside an outline the engine draws.
#pragma once

#include "engine/assets/Texture2D.h"
#include "engine/audio/SoundCue.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

class ImageButton;

// A button's action; it receives the button as the sender.
using ButtonCallback = std::function<void(Ref* sender)>;

// Binds a member operation `void T::fn(Ref*)` of `target` as a button callback.
template <class T> ButtonCallback bindButton(T* target, void (T::*fn)(Ref*)) {
    return [target, fn](Ref* sender) { (target->*fn)(sender); };
}

class ImageButton : public Node {
public:
    static ImageButton* create(const std::string& normalPicture, const std::string& pressedPicture,
                               ButtonCallback callback);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isPressed() const { return pressed_; }
    // Shows the pressed picture (true) or the normal one.
    void setPressed(bool pressed);
    // Shows the keyboard focus: the pressed picture with an outline around the button.
    void setFocused(bool focused);
    bool isFocused() const { return focused_; }
    // Plays the press sound, then calls the callback.
    void activate();

    // The sound a press makes; null for none. Buttons start with the default one.
    void setPressSound(const SoundCue* sound) { pressSound_ = sound; }
    const SoundCue* getPressSound() const { return pressSound_; }
    // The press sound of buttons made from now on (the application sets it once; null: none).
    static void setDefaultPressSound(const SoundCue* sound) { defaultPressSound_ = sound; }

    std::string describePicture() const override;
    // Draws the picture of the current state, centred on the button.
    void draw(Renderer& renderer, const DrawContext& context) const override;

protected:
    ImageButton() = default;
    using Node::init; // the node's own stays callable beside the button's
    bool init(const std::string& normalPicture, const std::string& pressedPicture,
              ButtonCallback callback);

private:
    const Sprite* shownSprite() const {
        return pressed_ || focused_ ? pressed_sprite_.get() : normal_.get();
    }
    void drawOutline(Renderer& renderer, const DrawContext& context) const;

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> pressed_sprite_;
    ButtonCallback callback_;
    const SoundCue* pressSound_ = defaultPressSound_; // static data of the game, or null
    static inline const SoundCue* defaultPressSound_ = nullptr;
    bool enabled_ = true;
    bool pressed_ = false;
    bool focused_ = false;
    RefPtr<Texture2D> outline_; // made when first focused
};

class Menu : public Layer {
public:
    static Menu* create(std::initializer_list<ImageButton*> buttons);
    static Menu* createWithArray(const std::vector<ImageButton*>& buttons);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A menu with keys of its own (the in-level HUD's) leaves the arrows and Enter alone: while
    // it is the top-most menu, no focus moves.
    void setFocusable(bool focusable) { focusable_ = focusable; }
    bool isFocusable() const { return focusable_; }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    Menu() = default;
    bool initWithArray(const std::vector<ImageButton*>& buttons);

private:
    ImageButton* buttonAt(const Vec2& worldPoint) const;
    // Forgets the claimed touch and unpresses its button; returns the button, or null.
    RefPtr<ImageButton> letGo();

    bool enabled_ = true;
    bool focusable_ = true;
    RefPtr<ImageButton> selected_; // the button the claimed touch began on, if any
    int selectedTouch_ = -1;       // that touch's id
};

} // namespace eng
