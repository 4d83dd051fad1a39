// Monkey: seeded random input for a whole run: taps anywhere, taps on the buttons that can be
// pressed right now, drags with one to three fingers, the keys, and long idle stretches.
// It leaves by the home screen's quit button only after entering the levels several times,
// and its random taps and drags never start on that button.
// Its fingers are ids kMonkeyFingerId and up, apart from those a script uses in the same run.
// The same seed gives the same input for the same game states, so a failing run repeats
// (with --clock-ms) and can be recorded with --record.
#pragma once

#include "engine/core/Geometry.h"
#include "replay/HostInput.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace platform {

inline constexpr int kMonkeyFingerId = 900;

// Centres (design points) of the enabled, visible buttons in enabled, visible menus.
std::vector<eng::Vec2> pressableButtons(const eng::Node* root);

class Monkey {
public:
    explicit Monkey(std::uint64_t seed) : random_(seed) {}
    // Pushes this frame's input; called once per frame, frames in increasing order.
    void feed(long frame, HostInput& input);

private:
    struct Finger {
        int id;
        eng::Vec2 at, velocity;
    };
    int uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    float uniformF(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random_);
    }
    eng::Vec2 anywhere();
    // A button that has been pressed least often so far, so that a run gets round to every
    // screen instead of leaving by the first way out (quit waits for enough level entries);
    // nullopt when none can be pressed.
    std::optional<eng::Vec2> leastPressedButton();
    void startSomething(long frame, HostInput& input);
    // Counts the times the home screen gives way to another (a level, normally).
    void noteScreen();

    std::mt19937_64 random_;
    long busyUntil_ = 0;          // no new action before this frame
    std::vector<Finger> fingers_; // a drag in progress
    long dragEnds_ = 0;
    eng::KeyCode heldArrow_ = eng::KeyCode::Left;
    long arrowEnds_ = 0;                 // the arrow is pressed in frames before this one
    std::map<std::string, int> pressed_; // button taps so far, by screen and position
    // Scene changes: the last scene seen (compared, never used) and whether it was the home
    // screen; consecutive scenes are never at one address, as both live while they change.
    const void* lastScene_ = nullptr;
    bool onHome_ = false;
    int levelEntries_ = 0; // times the home screen gave way to another screen
};

} // namespace platform
