// HostInput: turns what a person, a script or the monkey does into the director's input
// events, one frame at a time, the same way in every host.
//
//  - fingers (ids 0 to kMaxScriptTouchId) pass through as touches;
//  - a tap is a finger that goes down in this frame and lifts in the next;
//  - every key is a KeyDown and a KeyUp for the engine (Escape is the back key; X and N the
//    HUD's whistle and notebook; the arrows, Enter and Space move and press a menu's focus);
//  - Space and Enter also tap (W / 2, H / 2 + 75), a point no button covers, to advance
//    dialogues (a tap fromKey, queued before the key: dropped where a menu takes the key);
//  - the arrow keys drive a virtual finger (dragOnly, so it presses no button) that moves
//    kVirtualFingerSpeed points per frame while an arrow is held, which drags the hero;
//  - a gamepad stick (a Stick event each frame it is out of its dead zone) drives the same
//    finger, at its deflection times that speed, and leaning far along one axis holds that
//    arrow key too.
//  - a scripted background or foreground goes to the application handler (the host's
//    application delegate) when its frame is flushed, in order with the rest.
// Everything is queued by flush(), once per frame before Director::mainLoop. With a recorder
// attached, flush writes what happened as an input script that replays to the same events.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/input/InputEvent.h"
#include "replay/InputScript.h"

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace platform {

inline constexpr float kVirtualFingerSpeed = 8; // design points per frame
inline constexpr int kTapTouchIdBase = 1000;    // taps take a free id from here
inline constexpr int kVirtualFingerId = 2000;
// Taps down at once (each is down for one frame); more in one frame are dropped, said once.
inline constexpr int kMaxTapsDown = kVirtualFingerId - kTapTouchIdBase;

class HostInput {
public:
    // Script-style events: a Key is pressed now and released in the next frame.
    void push(const HostEvent& event);
    // A real key held for as long as it is held (desktop).
    void keyDown(eng::KeyCode key);
    void keyUp(eng::KeyCode key);

    // Queues this frame's events in the director, in the order they came.
    void flush(long frame);

    void setRecorder(ScriptWriter* recorder) { recorder_ = recorder; }
    // Where scripted backgrounds (true) and foregrounds (false) go; without one they are
    // dropped.
    void setApplicationHandler(std::function<void(bool background)> handler) {
        application_ = std::move(handler);
    }
    // The host's own window went to the background or came back, before frame `frame` runs:
    // recorded, so that a replay does the same there.
    void recordApplication(long frame, bool background) {
        record(frame, HostEvent::application(background));
    }
    // Touches that are down now (fingers, taps in flight, the virtual finger).
    std::size_t fingersDown() const { return fingers_.size() + tapsDown_ + virtualDown_; }

private:
    struct Pending {
        enum class Kind { Finger, Tap, TapRelease, KeyPress, KeyRelease, Stick, Application };
        Kind kind;
        HostEvent event;
        bool autoRelease = false; // a KeyPress released in the next frame
        bool fromKey = false;     // a TapRelease of a key's tap
    };
    void handle(const Pending& p, long frame, std::vector<Pending>& nextFrame);
    // False when kMaxTapsDown taps are down already: the tap is dropped.
    bool tapDown(eng::Vec2 at, long frame, std::vector<Pending>& nextFrame, bool fromKey = false);
    void pressArrows(const std::set<eng::KeyCode>& held, std::optional<eng::KeyCode> stick);
    void record(long frame, const HostEvent& event);
    void moveVirtualFinger(long frame);

    std::vector<Pending> pending_;
    std::set<int> fingers_;           // script and device fingers that are down
    std::deque<int> freeTapIds_;      // lifted tap ids, reused oldest first
    int nextTapId_ = kTapTouchIdBase; // the lowest tap id never used
    std::size_t tapsDown_ = 0;        // taps that are down until the next frame
    bool saidTooManyTaps_ = false;
    std::set<eng::KeyCode> arrows_;          // arrow keys held now
    std::set<eng::KeyCode> arrowsThisFrame_; // arrows pressed in this frame, even if let go
    std::set<eng::KeyCode> arrowKeysDown_;   // arrows the engine has as held keys
    eng::Vec2 stick_;                        // this frame's stick deflection; zero when none came
    bool virtualDown_ = false;
    eng::Vec2 virtualAt_;
    ScriptWriter* recorder_ = nullptr; // not owned
    std::function<void(bool)> application_;
};

// Hands a script's events to a HostInput, frame by frame.
class ScriptPlayer {
public:
    explicit ScriptPlayer(const InputScript* script) : script_(script) {}
    // Pushes every event of `frame` (frames are fed in increasing order).
    void feed(long frame, HostInput& input);

private:
    const InputScript* script_; // not owned; null plays nothing
    std::size_t next_ = 0;
};

} // namespace platform
