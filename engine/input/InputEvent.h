// InputEvent: what a host hands the director. Events queue up and are dispatched at the start
// of the next frame, in the order they arrived.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/Keyboard.h"

namespace eng {

struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };
    InputEvent() = default;
    explicit InputEvent(Kind kind_) : kind(kind_) {}

    Kind kind = Kind::TouchDown;
    int touchId = 0;               // touches
    Vec2 location;                 // touches, design points
    KeyCode key = KeyCode::Escape; // keys
    // A touch for the all-at-once listeners only: the keyboard's virtual finger that drags the
    // hero must not press buttons.
    bool dragOnly = false;
    // A touch the host made from a key (that finger, the tap of Space and Enter): it is no
    // pointer press, so it keeps the keyboard's menu focus, and it is dropped while a menu
    // takes the keys.
    bool fromKey = false;
};

} // namespace eng
