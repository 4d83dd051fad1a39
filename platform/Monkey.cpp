/*
 * Plays the game at random by pushing host events frame by frame. Each feed() first carries on a
 * drag or a held arrow key, and starts a new action only when nothing is in progress and the pause
 * after the last one is over. Actions are drawn by weight; button taps look through the running
 * scene's tree and prefer the buttons pressed least so far.
 */
#include "platform/Monkey.h"

#include "engine/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <climits>
#include <typeinfo>

namespace platform {
namespace {

// A hidden node or a disabled menu cuts off its whole subtree. Buttons count only below a menu,
// and the search stops at a button even if it is disabled. inMenu is a copy, so finding a menu
// does not affect its siblings.
void collectButtons(const eng::Node* node, bool inMenu, std::vector<eng::Vec2>& out) {
    if (!node->isVisible())
        return;
    if (auto* menu = dynamic_cast<const eng::Menu*>(node)) {
        if (!menu->isEnabled())
            return;
        inMenu = true;
    }
    if (auto* button = dynamic_cast<const eng::ImageButton*>(node); button && inMenu) {
        if (button->isEnabled()) {
            const eng::Size size = button->getContentSize();
            out.push_back(button->convertToWorldSpace({size.width / 2, size.height / 2}));
        }
        return;
    }
    for (const eng::Node* child : node->getChildren())
        collectButtons(child, inMenu, out);
}

// How often each kind of action is picked, out of the sum.
enum class Act { TapAnywhere, TapButton, Drag, Key, Idle };
struct Weight {
    Act act;
    int weight;
};
// The weights add up to 100, so they read as percentages.
constexpr Weight kWeights[] = {
    {Act::TapAnywhere, 30}, {Act::TapButton, 20}, {Act::Drag, 25}, {Act::Key, 10}, {Act::Idle, 15},
};

} // namespace

std::vector<eng::Vec2> pressableButtons(const eng::Node* root) {
    std::vector<eng::Vec2> out;
    if (root)
        collectButtons(root, false, out);
    return out;
}

eng::Vec2 Monkey::anywhere() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return {uniformF(0, win.width), uniformF(0, win.height)};
}

std::optional<eng::Vec2> Monkey::leastPressedButton() {
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    std::vector<eng::Vec2> buttons = pressableButtons(scene);
    // This also covers a missing scene, for which the list is empty; the scene is used only after
    // this.
    if (buttons.empty())
        return std::nullopt;
    // The screen is told apart by the class of the scene's first child (its root layer).
    const auto& roots = scene->getChildren();
    const std::string screen = roots.empty() ? "" : typeid(*roots.front()).name();
    // Counts belong to a screen and a position in whole units, so a button that moves starts a new
    // count.
    auto keyOf = [&](eng::Vec2 at) {
        return screen + "@" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
    };
    int fewest = INT_MAX;
    for (eng::Vec2 at : buttons)
        fewest = std::min(fewest, pressed_[keyOf(at)]);
    // With counts 2, 0 and 0 the choice is between the last two, so no button is favoured by its
    // place in the tree.
    std::vector<eng::Vec2> candidates;
    for (eng::Vec2 at : buttons)
        if (pressed_[keyOf(at)] == fewest)
            candidates.push_back(at);
    const eng::Vec2 pick = candidates[std::size_t(uniform(0, int(candidates.size()) - 1))];
    ++pressed_[keyOf(pick)];
    return pick;
}

void Monkey::startSomething(long frame, HostInput& input) {
    int total = 0;
    for (const Weight& w : kWeights)
        total += w.weight;
    int pick = uniform(0, total - 1);
    Act act = Act::Idle;
    for (const Weight& w : kWeights) {
        // A pick of 45 passes TapAnywhere (45 - 30 = 15) and lands in TapButton, as 15 < 20.
        if (pick < w.weight) {
            act = w.act;
            break;
        }
        pick -= w.weight;
    }
    // The usual pause; Drag and Idle replace it with their own.
    busyUntil_ = frame + uniform(5, 30);
    HostEvent tap = HostEvent::tap({});
    switch (act) {
    case Act::TapButton:
        if (auto button = leastPressedButton()) {
            tap.at = *button;
            input.push(tap);
            break;
        }
        // With no button to press, the tap goes anywhere instead.
        [[fallthrough]];
    case Act::TapAnywhere:
        tap.at = anywhere();
        input.push(tap);
        break;
    case Act::Drag: {
        const int count = uniform(1, 3);
        for (int id = kMonkeyFingerId; id < kMonkeyFingerId + count; ++id) {
            Finger f{id, anywhere(), {uniformF(-6, 6), uniformF(-6, 6)}};
            fingers_.push_back(f);
            input.push(HostEvent::down(f.id, f.at));
        }
        // Begun at frame 100 with a length of 20, the fingers move in frames 101 to 119 and lift
        // in 120. The extra frame below keeps the next action out of the frame of the lift.
        dragEnds_ = frame + uniform(20, 90);
        busyUntil_ = dragEnds_ + 1;
        break;
    }
    case Act::Key: {
        const int which = uniform(0, 9);
        if (which < 3) {
            input.push(HostEvent::press(eng::KeyCode::Escape));
        } else if (which < 7) {
            input.push(HostEvent::press(eng::KeyCode::Space));
        } else {
            constexpr eng::KeyCode kArrows[] = {eng::KeyCode::Left, eng::KeyCode::Right,
                                                eng::KeyCode::Up, eng::KeyCode::Down};
            heldArrow_ = kArrows[uniform(0, 3)];
            // Nothing is pushed yet: feed() repeats the press from the next frame until the one
            // before arrowEnds_.
            arrowEnds_ = frame + uniform(5, 40);
        }
        break;
    }
    case Act::Idle:
        busyUntil_ = frame + uniform(60, 300);
        break;
    }
}

void Monkey::feed(long frame, HostInput& input) {
    if (!fingers_.empty()) {
        // On the last frame the fingers still move one step and go up there, all together.
        const bool last = frame >= dragEnds_;
        for (Finger& f : fingers_) {
            f.at += f.velocity;
            input.push(last ? HostEvent::up(f.id, f.at) : HostEvent::move(f.id, f.at));
        }
        if (last)
            fingers_.clear();
    }
    if (frame < arrowEnds_)
        input.push(HostEvent::press(heldArrow_));
    if (frame >= busyUntil_ && fingers_.empty() && frame >= arrowEnds_)
        startSomething(frame, input);
}

} // namespace platform
