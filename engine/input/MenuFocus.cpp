/*
 * Moves a keyboard focus over the pressable buttons of the menus in front and presses the focused
 * one. The button list is rebuilt from the tree for each query, so the only state kept is
 * focused_, which is looked up in the fresh list before a key acts on it. focus and clear are
 * where focused_ changes, and they keep the button's own focused flag in step.
 */
#include "engine/input/MenuFocus.h"

#include "engine/input/ListenerWalk.h"
#include "engine/scene/Menu.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Buttons whose centres lie within this of each other in height are one row.
constexpr float kRowTolerance = 1;

bool pressable(const ImageButton* button) {
    return button->isVisible() && button->isEnabled();
}

bool hasPressableButton(const Menu* menu) {
    for (const Node* child : menu->getChildren())
        if (auto* button = dynamic_cast<const ImageButton*>(child); button && pressable(button))
            return true;
    return false;
}

// World space lets buttons of different menus be compared by position.
Vec2 centre(const ImageButton* button) {
    const Rect box = button->getBoundingBox();
    return button->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
}

} // namespace

MenuFocus::MenuFocus() = default;
MenuFocus::~MenuFocus() = default;

std::vector<ImageButton*> MenuFocus::buttons(Node* scene) const {
    std::vector<ImageButton*> out;
    if (!scene)
        return out;
    std::vector<RefPtr<Layer>> listeners;
    collectHeard(scene, Want::OneByOne, listeners);
    // Null until the menu that decides has been found; after that, only menus with this same
    // parent add buttons.
    const Node* parent = nullptr;
    for (const RefPtr<Layer>& layer : listeners) {
        auto* menu = dynamic_cast<Menu*>(layer.get());
        if (!parent) {
            if (menu && (!menu->isEnabled() || !hasPressableButton(menu)))
                continue; // a finger would go through it
            if (!menu && !layer->isSwallowsTouches())
                continue;
            if (!menu || !menu->isFocusable())
                return out; // it takes the touches, and the keys are not the menus'
            parent = menu->getParent();
        }
        if (!menu || menu->getParent() != parent || !menu->isEnabled() || !menu->isFocusable())
            continue;
        for (Node* child : menu->getChildren())
            if (auto* button = dynamic_cast<ImageButton*>(child); button && pressable(button))
                out.push_back(button);
    }
    std::vector<std::pair<Vec2, ImageButton*>> placed;
    for (ImageButton* button : out)
        placed.emplace_back(centre(button), button);
    // Larger y comes first. Centres at (200, 300.5) and (100, 300) count as one row, so the one at
    // x 100 leads.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y - b.first.y) > kRowTolerance)
            return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    for (std::size_t i = 0; i < placed.size(); ++i)
        out[i] = placed[i].second;
    return out;
}

bool MenuFocus::takesKeys(Node* scene) const {
    return !buttons(scene).empty();
}

void MenuFocus::focus(ImageButton* button) {
    if (focused_.get() == button)
        return;
    clear();
    focused_ = button;
    if (button)
        button->setFocused(true);
}

void MenuFocus::clear() {
    // The flag is cleared while the reference is still held, as dropping it may free the button.
    if (focused_)
        focused_->setFocused(false);
    focused_ = nullptr;
}

void MenuFocus::check(Node* scene) {
    if (!focused_)
        return;
    const std::vector<ImageButton*> now = buttons(scene);
    if (std::find(now.begin(), now.end(), focused_.get()) == now.end())
        clear();
}

bool MenuFocus::keyPressed(Node* scene, KeyCode key) {
    const bool press = key == KeyCode::Enter || key == KeyCode::Space;
    if (!press && !isArrow(key))
        return false;
    const std::vector<ImageButton*> shown = buttons(scene);
    // Returning false lets the dispatcher pass the key on to the keyboard layers.
    if (shown.empty()) {
        clear();
        return false;
    }
    // A null focus is never in the list, so having no focus and having a stale one both lead to
    // the first button.
    auto at = std::find(shown.begin(), shown.end(), focused_.get());
    if (at == shown.end()) {
        focus(shown.front());
        return true;
    }
    if (press) {
        RefPtr<ImageButton> button = focused_; // the press may take the whole screen away
        button->activate();
        return true;
    }
    const std::size_t n = shown.size(), i = std::size_t(at - shown.begin());
    const bool back = key == KeyCode::Up || key == KeyCode::Left;
    // Adding n before subtracting keeps the unsigned index from wrapping below zero: with three
    // buttons, back from 0 gives 2, and forward from 2 gives 0.
    focus(shown[back ? (i + n - 1) % n : (i + 1) % n]);
    return true;
}

} // namespace eng
