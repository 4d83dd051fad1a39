// Layer: a node that can listen to touches and keys. Its content size is the window size.
//
// Touch listening is off until setTouchEnabled(true). Two modes:
//  - AllAtOnce (default): onTouchesBegan/Moved/Ended get every touch that no one-by-one
//    listener swallowed, as a set;
//  - OneByOne: onTouchBegan is asked for each touch that begins; returning true claims it, and
//    the claimed touch's moves and end come to this layer. With swallowing on, a claimed touch
//    reaches no listener below. Layers claim touches anywhere on the screen.
// A layer that is paused, invisible, or not in the running scene hears nothing.
//
// A modal layer (setModal) takes the input of the whole scene while it is on stage and
// visible: touches and keys reach only it and the layers inside it, wherever it sits in the
// tree, and the top-most modal layer wins. A notebook over the game is one.
//
// Keys go to the keyboard layers topmost first; one that returns true from onKeyPressed took
// the key, and no layer below hears that press.
#pragma once

#include "engine/input/Keyboard.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    Layer* asLayer() override { return this; }

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode) { touchMode_ = mode; }
    TouchMode getTouchMode() const { return touchMode_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    bool isSwallowsTouches() const { return swallowsTouches_; }
    void setKeyboardEnabled(bool enabled) { keyboardEnabled_ = enabled; }
    bool isKeyboardEnabled() const { return keyboardEnabled_; }
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

    // One-by-one mode.
    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { onTouchEnded(touch); }

    // All-at-once mode.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { onTouchesEnded(touches); }

    // Keys, for layers with keyboard listening on.
    // True when the layer took the key.
    virtual bool onKeyPressed(KeyCode key) {
        (void)key;
        return false;
    }
    virtual void onKeyReleased(KeyCode key) { (void)key; }

protected:
    Layer() = default;

private:
    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    bool swallowsTouches_ = false;
    bool keyboardEnabled_ = false;
    bool modal_ = false;
};

} // namespace eng
