// TouchDispatcher: one-by-one listeners first (topmost first, a swallowing claimer stops the
// walk), then the all-at-once listeners for touches nobody swallowed; keys to keyboard layers.
// Everything is asked within the input root: the top-most modal layer, or the whole scene.
//
// Listeners are collected into a retained snapshot before any of them is called, and each is
// checked again right before its call, so a callback may hide, pause or remove any layer
// (its own included) or replace the scene.
#include "engine/input/TouchDispatcher.h"

#include "engine/core/RefPtr.h"
#include "engine/input/ListenerWalk.h"
#include "engine/scene/Layer.h"

#include <algorithm>

namespace eng {

// Emptied lists given back after a walk, so that a drag allocates nothing once warm.
struct TouchDispatcher::Spares {
    std::vector<std::vector<RefPtr<Layer>>> lists;
};

namespace {

// A snapshot of layers for one walk, in a list borrowed from the spares and given back
// (emptied) when the walk is done. A walk inside another, from a callback, borrows its own.
class LayerSnapshot {
public:
    using Lists = std::vector<std::vector<RefPtr<Layer>>>;
    explicit LayerSnapshot(Lists& spares) : spares_(spares) {
        if (!spares_.empty()) {
            layers_.swap(spares_.back());
            spares_.pop_back();
        }
    }
    // The layers of the input root that hear `want`.
    LayerSnapshot(Lists& spares, Node* scene, Want want) : LayerSnapshot(spares) {
        collectHeard(scene, want, layers_);
    }
    LayerSnapshot(Lists& spares, const std::vector<RefPtr<Layer>>& layers) : LayerSnapshot(spares) {
        layers_.assign(layers.begin(), layers.end());
    }
    ~LayerSnapshot() {
        layers_.clear();
        spares_.push_back(std::move(layers_));
    }
    LayerSnapshot(const LayerSnapshot&) = delete;
    LayerSnapshot& operator=(const LayerSnapshot&) = delete;

    auto begin() const { return layers_.begin(); }
    auto end() const { return layers_.end(); }

private:
    Lists& spares_;
    std::vector<RefPtr<Layer>> layers_;
};

} // namespace

struct TouchDispatcher::Active {
    explicit Active(const InputEvent& event) : touch(event.touchId, event.location) {}
    Touch touch;
    std::vector<Touch*> alone{&touch};   // the touch as the set the all-at-once listeners get
    std::vector<RefPtr<Layer>> claimers; // one-by-one layers that claimed it, topmost first
    bool swallowed = false;              // then the all-at-once listeners never see it
};

TouchDispatcher::TouchDispatcher() : spares_(std::make_unique<Spares>()) {}
TouchDispatcher::~TouchDispatcher() = default;

void TouchDispatcher::reset() {
    touches_.clear();
    focus_.clear();
}

void TouchDispatcher::dispatch(Node* scene, const std::vector<InputEvent>& events) {
    RefPtr<Node> keep(scene); // a callback may replace and release the scene
    focus_.check(scene);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputEvent& event = events[i];
        switch (event.kind) {
        case InputEvent::Kind::TouchDown:
            touchBegan(scene, event);
            break;
        case InputEvent::Kind::TouchMove:
            i = touchesMoved(scene, events, i) - 1;
            break;
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
            touchEnded(scene, event);
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            keyEvent(scene, event);
            break;
        }
    }
}

void TouchDispatcher::touchBegan(Node* scene, const InputEvent& event) {
    if (!event.fromKey)
        focus_.clear(); // a pointer press: the keyboard lets go
    else if (focus_.takesKeys(scene))
        return; // the key already moved or pressed the menu's focus
    if (touches_.count(event.touchId)) {
        // A second down for a finger still down: the host lost its up. End the old one first.
        InputEvent up = event;
        up.kind = InputEvent::Kind::TouchCancel;
        touchEnded(scene, up);
    }
    auto active = std::make_unique<Active>(event);
    Active& touch = *active;
    touches_[event.touchId] = std::move(active);

    if (!event.dragOnly) {
        for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, scene, Want::OneByOne)) {
            if (!hears(layer, Want::OneByOne) || !layer->onTouchBegan(&touch.touch))
                continue;
            touch.claimers.push_back(layer);
            if (layer->isSwallowsTouches()) {
                touch.swallowed = true;
                break;
            }
        }
    }
    if (touch.swallowed)
        return;
    for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, scene, Want::AllAtOnce))
        if (hears(layer, Want::AllAtOnce))
            layer->onTouchesBegan(touch.alone);
}

std::size_t TouchDispatcher::touchesMoved(Node* scene, const std::vector<InputEvent>& events,
                                          std::size_t first) {
    // Consecutive moves of different fingers are one set, as a touch screen reports them; a
    // finger that moves again starts the next set.
    std::vector<Touch*>& set = moveSet_;
    set.clear();
    std::size_t next = first;
    for (; next < events.size() && events[next].kind == InputEvent::Kind::TouchMove; ++next) {
        auto it = touches_.find(events[next].touchId);
        if (it == touches_.end())
            continue; // never began (or began before a scene change)
        Active* touch = it->second.get();
        if (std::find(set.begin(), set.end(), &touch->touch) != set.end() ||
            std::find(movedSwallowed_.begin(), movedSwallowed_.end(), touch) !=
                movedSwallowed_.end())
            break;
        touch->touch.moveTo(events[next].location);
        for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, touch->claimers))
            if (hears(layer, Want::OneByOne))
                layer->onTouchMoved(&touch->touch);
        if (touch->swallowed)
            movedSwallowed_.push_back(touch);
        else
            set.push_back(&touch->touch);
    }
    movedSwallowed_.clear();
    if (!set.empty())
        for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, scene, Want::AllAtOnce))
            if (hears(layer, Want::AllAtOnce))
                layer->onTouchesMoved(set);
    return next > first ? next : first + 1;
}

void TouchDispatcher::touchEnded(Node* scene, const InputEvent& event) {
    auto it = touches_.find(event.touchId);
    if (it == touches_.end())
        return; // never began (or began before a scene change): nobody is waiting for it
    const bool cancelled = event.kind == InputEvent::Kind::TouchCancel;
    // Keep the touch alive through the callbacks even if it is forgotten meanwhile.
    std::unique_ptr<Active> owned = std::move(it->second);
    touches_.erase(it);
    Active* touch = owned.get();
    if (event.location != touch->touch.getLocation())
        touch->touch.moveTo(event.location);

    for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, touch->claimers)) {
        // A claimer paused or hidden since it claimed gets a cancel, so that it lets go (a
        // menu would otherwise keep its button pressed and refuse every later touch).
        if (!hears(layer, Want::OneByOne)) {
            if (layer->isRunning())
                layer->onTouchCancelled(&touch->touch);
        } else if (cancelled) {
            layer->onTouchCancelled(&touch->touch);
        } else {
            layer->onTouchEnded(&touch->touch);
        }
    }
    if (touch->swallowed)
        return;
    const std::vector<Touch*>& set = touch->alone;
    for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, scene, Want::AllAtOnce)) {
        if (!hears(layer, Want::AllAtOnce))
            continue;
        if (cancelled)
            layer->onTouchesCancelled(set);
        else
            layer->onTouchesEnded(set);
    }
}

void TouchDispatcher::keyEvent(Node* scene, const InputEvent& event) {
    if (event.kind == InputEvent::Kind::KeyDown && focus_.keyPressed(scene, event.key))
        return;
    for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, scene, Want::Keyboard)) {
        if (!hears(layer, Want::Keyboard))
            continue;
        if (event.kind != InputEvent::Kind::KeyDown)
            layer->onKeyReleased(event.key);
        else if (layer->onKeyPressed(event.key))
            break;
    }
}

} // namespace eng
