/*
 * Each frame, feed() notes a change of scene, moves or lifts the fingers of a running drag,
 * repeats a held arrow, and starts a new weighted action once all of these are over. Targets come
 * from a fresh walk of the running scene's node tree, so nothing here keeps a pointer to a button
 * between frames. Every draw comes from the one seeded generator, so adding, removing or
 * reordering a draw changes all the input that follows for the same seed.
 */
#include "replay/Monkey.h"

#include "engine/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <typeinfo>

namespace platform {
namespace {

// A button that can be pressed now, in design points; `quits` marks the home screen's quit.
struct Button {
    eng::Vec2 at;
    eng::Rect area;
    bool quits = false;
};

// The home screen's quit button ends the run; it is the only button showing this picture.
bool isQuitPicture(const std::string& picture) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return picture.rfind("Quit_", 0) == 0;
}

// An invisible node or a disabled menu cuts off its whole subtree, and a button counts only below
// some menu. The node must not be null; buttonsOf() checks the root.
void collectButtons(const eng::Node* node, bool inMenu, std::vector<Button>& out) {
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
            const eng::Vec2 low = button->convertToWorldSpace({0, 0});
            const eng::Vec2 high = button->convertToWorldSpace({size.width, size.height});
            // A mirrored node can have its corners swapped: x from 300 to 200 must still give a
            // rect at 200 with width 100.
            const eng::Rect area(std::min(low.x, high.x), std::min(low.y, high.y),
                                 std::abs(high.x - low.x), std::abs(high.y - low.y));
            out.push_back({button->convertToWorldSpace({size.width / 2, size.height / 2}), area,
                           isQuitPicture(button->describePicture())});
        }
        // The search ends at a button in a menu, enabled or not, so nothing nested in it is
        // listed.
        return;
    }
    for (const eng::Node* child : node->getChildren())
        collectButtons(child, inMenu, out);
}

std::vector<Button> buttonsOf(const eng::Node* root) {
    std::vector<Button> out;
    if (root)
        collectButtons(root, false, out);
    return out;
}

// Times the home screen gave way to another before quit may be pressed, so that a run gets
// deep into the levels before it ends.
constexpr int kEntriesBeforeQuit = 6;

// How often each kind of action is picked, out of the sum.
enum class Act { TapAnywhere, TapButton, Drag, Key, Idle };
struct Weight {
    Act act;
    int weight;
};
// These add up to 100 and so read as percentages, but startSomething() sums them itself and any
// positive total works.
constexpr Weight kWeights[] = {
    {Act::TapAnywhere, 30}, {Act::TapButton, 20}, {Act::Drag, 25}, {Act::Key, 10}, {Act::Idle, 15},
};

} // namespace

std::vector<eng::Vec2> pressableButtons(const eng::Node* root) {
    std::vector<eng::Vec2> out;
    for (const Button& button : buttonsOf(root))
        out.push_back(button.at);
    return out;
}

eng::Vec2 Monkey::anywhere() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const std::vector<Button> buttons = buttonsOf(eng::Director::getInstance()->getRunningScene());
    auto onQuit = [&](eng::Vec2 at) {
        return std::any_of(buttons.begin(), buttons.end(),
                           [&](const Button& b) { return b.quits && b.area.containsPoint(at); });
    };
    // A random tap or drag never lands on quit: drawn again, a few times at most.
    eng::Vec2 at;
    // The number of draws depends on where quit is, so a changed layout can shift the random
    // sequence. Quit is avoided here however many levels were entered.
    for (int tries = 0; tries < 16; ++tries) {
        at = {uniformF(0, win.width), uniformF(0, win.height)};
        if (!onQuit(at))
            return at;
    }
    return {win.width / 2, win.height}; // the top edge: far from the bottom row of buttons
}

std::optional<eng::Vec2> Monkey::leastPressedButton() {
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    std::vector<Button> buttons = buttonsOf(scene);
    // When quit is the only button this empties the list, and the caller taps anywhere instead.
    if (levelEntries_ < kEntriesBeforeQuit)
        std::erase_if(buttons, [](const Button& b) { return b.quits; });
    // Also covers a null scene, which has no buttons; the code below dereferences it.
    if (buttons.empty())
        return std::nullopt;
    // The screen is told apart by the class of the scene's first child (its root layer).
    const auto& roots = scene->getChildren();
    const eng::Node* root = roots.empty() ? nullptr : roots.front();
    const std::string screen = root ? typeid(*root).name() : "";
    // Coordinates are cut to whole points, so a button at (270.6, 480.2) ends in "@270,480". A
    // button that has moved by a point or more counts as a new one.
    auto keyOf = [&](eng::Vec2 at) {
        return screen + "@" + std::to_string(int(at.x)) + "," + std::to_string(int(at.y));
    };
    int fewest = INT_MAX;
    // Looking up an unseen button inserts it with 0, so new buttons come before those already
    // tapped.
    for (const Button& b : buttons)
        fewest = std::min(fewest, pressed_[keyOf(b.at)]);
    std::vector<const Button*> candidates;
    for (const Button& b : buttons)
        if (pressed_[keyOf(b.at)] == fewest)
            candidates.push_back(&b);
    // Never empty, as the minimum was taken over these same buttons; ties are settled at random.
    const Button& pick = *candidates[std::size_t(uniform(0, int(candidates.size()) - 1))];
    ++pressed_[keyOf(pick.at)];
    return pick.at;
}

void Monkey::startSomething(long frame, HostInput& input) {
    int total = 0;
    for (const Weight& w : kWeights)
        total += w.weight;
    // A pick of 55 passes TapAnywhere (55 - 30 = 25) and TapButton (25 - 20 = 5), then 5 < 25
    // selects Drag.
    int pick = uniform(0, total - 1);
    Act act = Act::Idle;
    for (const Weight& w : kWeights) {
        if (pick < w.weight) {
            act = w.act;
            break;
        }
        pick -= w.weight;
    }
    // The pause after a tap or key; Drag and Idle replace it with their own.
    busyUntil_ = frame + uniform(5, 30);
    HostEvent tap = HostEvent::tap({});
    switch (act) {
    case Act::TapButton:
        if (auto button = leastPressedButton()) {
            tap.at = *button;
            input.push(tap);
            break;
        }
        [[fallthrough]];
    case Act::TapAnywhere:
        tap.at = anywhere();
        input.push(tap);
        break;
    case Act::Drag: {
        const int count = uniform(1, 3);
        for (int id = kMonkeyFingerId; id < kMonkeyFingerId + count; ++id) {
            // Braces evaluate left to right, which fixes the order of the draws: position first,
            // then velocity in design points per frame.
            Finger f{id, anywhere(), {uniformF(-6, 6), uniformF(-6, 6)}};
            fingers_.push_back(f);
            input.push(HostEvent::down(f.id, f.at));
        }
        dragEnds_ = frame + uniform(20, 90);
        // The fingers lift at dragEnds_, so the next action waits one frame more and never shares
        // a frame with the lift.
        busyUntil_ = dragEnds_ + 1;
        break;
    }
    case Act::Key: {
        // Of ten values, 0 to 2 give Escape, 3 to 6 Space and 7 to 9 a held arrow.
        const int which = uniform(0, 9);
        if (which < 3) {
            input.push(HostEvent::press(eng::KeyCode::Escape));
        } else if (which < 7) {
            // Space presses a focused button: not quit before its time (it moves off instead).
            const eng::ImageButton* focused =
                eng::Director::getInstance()->getTouchDispatcher().menuFocus().focused();
            const bool onQuit = focused && isQuitPicture(focused->describePicture());
            input.push(HostEvent::press(onQuit && levelEntries_ < kEntriesBeforeQuit
                                            ? eng::KeyCode::Up
                                            : eng::KeyCode::Space));
        } else {
            constexpr eng::KeyCode kArrows[] = {eng::KeyCode::Left, eng::KeyCode::Right,
                                                eng::KeyCode::Up, eng::KeyCode::Down};
            heldArrow_ = kArrows[uniform(0, 3)];
            // Nothing is pushed in this frame: feed() presses the arrow from the next one on.
            // Started at frame 100 with a draw of 5, it is pressed in frames 101 to 104.
            arrowEnds_ = frame + uniform(5, 40);
        }
        break;
    }
    case Act::Idle:
        busyUntil_ = frame + uniform(60, 300);
        break;
    }
}

void Monkey::noteScreen() {
    const eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == lastScene_)
        return;
    lastScene_ = scene;
    const std::vector<Button> buttons = buttonsOf(scene);
    // Home is judged once, in the first frame a scene is seen, by whether a quit button can be
    // pressed then.
    const bool home =
        std::any_of(buttons.begin(), buttons.end(), [](const Button& b) { return b.quits; });
    if (onHome_ && !home)
        ++levelEntries_;
    onHome_ = home;
}

void Monkey::feed(long frame, HostInput& input) {
    // Comes first, so that an action started in this frame already sees the new count of level
    // entries.
    noteScreen();
    if (!fingers_.empty()) {
        const bool last = frame >= dragEnds_;
        for (Finger& f : fingers_) {
            // Fingers move before anything new starts, so a finger is never put down and moved in
            // one frame. The last step moves too, and the lift is reported at the new place.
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
