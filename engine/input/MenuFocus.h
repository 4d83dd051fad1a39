// MenuFocus: every button of a screen within reach of the keyboard and the pad.
//
// The screen's top-most menu is the first menu with a pressable button that a touch would
// reach (within the input root: an open modal layer). When it is focusable, it and the
// focusable menus beside it (same parent: a notebook's one-button menus) take the keys: the
// arrows move a focus between their buttons in on-screen order (top to bottom, then left to
// right; wrapping), Enter and Space press the focused button as a tap would. The first such
// key on a screen only shows the focus, on the first button. When a layer that takes every
// touch (a dialogue) lies above the menus, or the top-most menu is not focusable (the in-level
// HUD, whose keys are its own), no menu takes the keys.
//
// A pointer press clears the focus, and a focus whose button has gone, hidden or been
// disabled, or is no longer in the top-most menus, is dropped.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/input/Keyboard.h"

#include <vector>

namespace eng {

class ImageButton;
class Node;

class MenuFocus {
public:
    MenuFocus();
    ~MenuFocus();
    MenuFocus(const MenuFocus&) = delete;
    MenuFocus& operator=(const MenuFocus&) = delete;

    // A key press; true when the menus took it.
    bool keyPressed(Node* scene, KeyCode key);
    // Whether the menus would take the keys now.
    bool takesKeys(Node* scene) const;
    // Drops a focus that is no longer where a key could move it.
    void check(Node* scene);
    void clear();

    ImageButton* focused() const { return focused_.get(); }

private:
    std::vector<ImageButton*> buttons(Node* scene) const;
    void focus(ImageButton* button);

    RefPtr<ImageButton> focused_;
};

} // namespace eng
