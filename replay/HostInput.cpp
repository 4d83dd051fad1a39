#include "replay/HostInput.h"

#include "engine/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace platform {
namespace {

using eng::InputEvent;
using eng::KeyCode;

using eng::isArrow;

// How far the stick must lean along one axis to press that arrow for a menu's focus.
constexpr float kStickArrow = 0.5f;

enum class Made { ByPointer, FromKey, DragFromKey };

void queueTouch(InputEvent::Kind kind, int id, eng::Vec2 at, Made made = Made::ByPointer) {
    InputEvent event;
    event.kind = kind;
    event.touchId = id;
    event.location = at;
    event.dragOnly = made == Made::DragFromKey;
    event.fromKey = made != Made::ByPointer;
    eng::Director::getInstance()->queueInput(event);
}

// The arrow the stick leans towards, if it leans far enough.
std::optional<KeyCode> stickArrow(eng::Vec2 d) {
    if (std::max(std::abs(d.x), std::abs(d.y)) < kStickArrow)
        return std::nullopt;
    if (std::abs(d.x) >= std::abs(d.y))
        return d.x > 0 ? KeyCode::Right : KeyCode::Left;
    return d.y > 0 ? KeyCode::Up : KeyCode::Down;
}

void queueKey(InputEvent::Kind kind, KeyCode key) {
    InputEvent event;
    event.kind = kind;
    event.key = key;
    eng::Director::getInstance()->queueInput(event);
}

} // namespace

void HostInput::push(const HostEvent& event) {
    switch (event.kind) {
    case HostEvent::Kind::Tap:
        pending_.push_back({Pending::Kind::Tap, event});
        break;
    case HostEvent::Kind::Key:
        pending_.push_back({Pending::Kind::KeyPress, event, true});
        break;
    case HostEvent::Kind::Stick:
        pending_.push_back({Pending::Kind::Stick, event});
        break;
    case HostEvent::Kind::Background:
    case HostEvent::Kind::Foreground:
        pending_.push_back({Pending::Kind::Application, event});
        break;
    default:
        pending_.push_back({Pending::Kind::Finger, event});
        break;
    }
}

void HostInput::keyDown(KeyCode key) {
    pending_.push_back({Pending::Kind::KeyPress, HostEvent::press(key)});
}
void HostInput::keyUp(KeyCode key) {
    pending_.push_back({Pending::Kind::KeyRelease, HostEvent::press(key)});
}

void HostInput::record(long frame, const HostEvent& event) {
    if (recorder_)
        recorder_->write(frame, event);
}

bool HostInput::tapDown(eng::Vec2 at, long frame, std::vector<Pending>& nextFrame, bool fromKey) {
    int id = nextTapId_;
    if (!freeTapIds_.empty()) {
        id = freeTapIds_.front();
        freeTapIds_.pop_front();
    } else if (nextTapId_ < kTapTouchIdBase + kMaxTapsDown) {
        ++nextTapId_;
    } else {
        if (!saidTooManyTaps_)
            std::fprintf(stderr,
                         "tam-adventure: more than %d taps at once in frame %ld; the taps past "
                         "that are dropped\n",
                         kMaxTapsDown, frame);
        saidTooManyTaps_ = true;
        return false;
    }
    ++tapsDown_;
    const Made made = fromKey ? Made::FromKey : Made::ByPointer;
    queueTouch(InputEvent::Kind::TouchDown, id, at, made);
    HostEvent release;
    release.id = id;
    release.at = at;
    nextFrame.push_back({Pending::Kind::TapRelease, release, false, fromKey});
    return true;
}

void HostInput::handle(const Pending& p, long frame, std::vector<Pending>& nextFrame) {
    const HostEvent& e = p.event;
    switch (p.kind) {
    case Pending::Kind::Finger:
        // A finger the host never saw go down (or going down twice) would confuse the
        // dispatcher; drop it rather than invent the missing half.
        if (e.kind == HostEvent::Kind::Down ? !fingers_.insert(e.id).second : !fingers_.count(e.id))
            return;
        if (e.kind == HostEvent::Kind::Up)
            fingers_.erase(e.id);
        queueTouch(e.kind == HostEvent::Kind::Down   ? InputEvent::Kind::TouchDown
                   : e.kind == HostEvent::Kind::Move ? InputEvent::Kind::TouchMove
                                                     : InputEvent::Kind::TouchUp,
                   e.id, e.at);
        record(frame, e);
        return;
    case Pending::Kind::Tap:
        if (tapDown(e.at, frame, nextFrame))
            record(frame, e);
        return;
    case Pending::Kind::TapRelease:
        freeTapIds_.push_back(e.id);
        --tapsDown_;
        queueTouch(InputEvent::Kind::TouchUp, e.id, e.at,
                   p.fromKey ? Made::FromKey : Made::ByPointer);
        return;
    case Pending::Kind::KeyPress:
        if (p.autoRelease)
            nextFrame.push_back({Pending::Kind::KeyRelease, e});
        if (isArrow(e.key)) {
            // Recorded per held frame in moveVirtualFinger.
            arrows_.insert(e.key);
            arrowsThisFrame_.insert(e.key);
            return;
        }
        record(frame, e);
        if (e.key == KeyCode::Space || e.key == KeyCode::Enter) {
            // The tap first: it advances a dialogue, and it is dropped where a menu takes the
            // key that follows.
            const eng::Size win = eng::Director::getInstance()->getWinSize();
            tapDown({win.width / 2, win.height / 2 + 75}, frame, nextFrame, true);
        }
        queueKey(InputEvent::Kind::KeyDown, e.key);
        return;
    case Pending::Kind::Application:
        record(frame, e);
        if (application_)
            application_(e.kind == HostEvent::Kind::Background);
        return;
    case Pending::Kind::Stick:
        // Recorded with the move it makes, in moveVirtualFinger; the last one in a frame wins.
        stick_ = e.at;
        return;
    case Pending::Kind::KeyRelease:
        if (isArrow(e.key))
            arrows_.erase(e.key);
        else
            queueKey(InputEvent::Kind::KeyUp, e.key);
        return;
    }
}

void HostInput::moveVirtualFinger(long frame) {
    std::set<KeyCode> held = arrows_;
    held.insert(arrowsThisFrame_.begin(), arrowsThisFrame_.end());
    arrowsThisFrame_.clear();
    const eng::Vec2 stick = stick_;
    stick_ = {};
    pressArrows(held, stickArrow(stick));
    if (held.empty() && stick == eng::Vec2()) {
        if (virtualDown_)
            queueTouch(InputEvent::Kind::TouchUp, kVirtualFingerId, virtualAt_, Made::DragFromKey);
        virtualDown_ = false;
        return;
    }
    // One script line per frame held: the replay presses it again each frame.
    for (KeyCode key : held)
        record(frame, HostEvent::press(key));
    if (stick != eng::Vec2())
        record(frame, HostEvent::stick(stick));
    if (!virtualDown_) {
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        virtualAt_ = {win.width / 2, win.height / 2};
        virtualDown_ = true;
        queueTouch(InputEvent::Kind::TouchDown, kVirtualFingerId, virtualAt_, Made::DragFromKey);
    }
    eng::Vec2 step = stick;
    step.x += float(held.count(KeyCode::Right)) - float(held.count(KeyCode::Left));
    step.y += float(held.count(KeyCode::Up)) - float(held.count(KeyCode::Down));
    // An arrow and the stick together go no faster than either alone.
    step.x = std::clamp(step.x, -1.0f, 1.0f);
    step.y = std::clamp(step.y, -1.0f, 1.0f);
    if (step == eng::Vec2())
        return;
    // Not clamped to the screen: the hero follows the finger's displacement and stops at the
    // edge by itself.
    virtualAt_ += step * kVirtualFingerSpeed;
    queueTouch(InputEvent::Kind::TouchMove, kVirtualFingerId, virtualAt_, Made::DragFromKey);
}

void HostInput::pressArrows(const std::set<KeyCode>& held, std::optional<KeyCode> stick) {
    // The arrows as keys, for a menu's focus: down when first held (by a key, the d-pad or a
    // leaning stick), up when none holds them any more. Worked out from what each frame
    // holds, so that a replay, which presses a held arrow again every frame, gives the same.
    std::set<KeyCode> now = held;
    if (stick)
        now.insert(*stick);
    for (KeyCode key : arrowKeysDown_)
        if (!now.count(key))
            queueKey(InputEvent::Kind::KeyUp, key);
    for (KeyCode key : now)
        if (!arrowKeysDown_.count(key))
            queueKey(InputEvent::Kind::KeyDown, key);
    arrowKeysDown_.swap(now);
}

void HostInput::flush(long frame) {
    std::vector<Pending> now;
    now.swap(pending_);
    std::vector<Pending> nextFrame;
    for (const Pending& p : now)
        handle(p, frame, nextFrame);
    moveVirtualFinger(frame);
    // Releases come first in the next frame, before anything new that frame brings.
    nextFrame.insert(nextFrame.end(), pending_.begin(), pending_.end());
    pending_.swap(nextFrame);
}

void ScriptPlayer::feed(long frame, HostInput& input) {
    if (!script_)
        return;
    const auto& events = script_->events;
    // Events of frames already gone (fed late) still play, in order.
    while (next_ < events.size() && events[next_].frame <= frame)
        input.push(events[next_++].event);
}

} // namespace platform
