// TouchDispatcher: one-by-one listeners first (topmost first, a swallowing claimer stops the
// walk), then the all-at-once listeners for touches nobody swallowed; keys to keyboard layers.
//
// Listeners are collected into a retained snapshot before any of them is called, and each is
// checked again right before its call, so a callback may hide, pause or remove any layer
// (its own included) or replace the scene.
#include "engine/input/TouchDispatcher.h"

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

namespace eng {

namespace {

enum class Want { OneByOne, AllAtOnce, Keyboard };

bool visibleUpToRoot(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

bool hears(const Layer* layer, Want want) {
    if (!layer->isRunning() || layer->isPaused() || !visibleUpToRoot(layer))
        return false;
    switch (want) {
    case Want::Keyboard:
        return layer->isKeyboardEnabled();
    case Want::OneByOne:
        return layer->isTouchEnabled() && layer->getTouchMode() == TouchMode::OneByOne;
    case Want::AllAtOnce:
        return layer->isTouchEnabled() && layer->getTouchMode() == TouchMode::AllAtOnce;
    }
    return false;
}

// Reverse draw order: children at z >= 0 from the last, the node itself, then z < 0 ones.
void collect(Node* node, Want want, std::vector<RefPtr<Layer>>& out) {
    if (!node->isVisible())
        return;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = children.size();
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
        collect(children[i - 1], want, out);
    if (auto* layer = dynamic_cast<Layer*>(node); layer && hears(layer, want))
        out.emplace_back(layer);
    for (; i > 0; --i)
        collect(children[i - 1], want, out);
}

} // namespace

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
    LayerSnapshot(Lists& spares, Node* scene, Want want) : LayerSnapshot(spares) {
        if (scene)
            collect(scene, want, layers_);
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
}

void TouchDispatcher::dispatch(Node* scene, const std::vector<InputEvent>& events) {
    RefPtr<Node> keep(scene); // a callback may replace and release the scene
    for (const InputEvent& event : events) {
        switch (event.kind) {
        case InputEvent::Kind::TouchDown:
            touchBegan(scene, event);
            break;
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel:
            touchMovedOrEnded(scene, event);
            break;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp:
            keyEvent(scene, event);
            break;
        }
    }
}

void TouchDispatcher::touchBegan(Node* scene, const InputEvent& event) {
    if (touches_.count(event.touchId)) {
        // A second down for a finger still down: the host lost its up. End the old one first.
        InputEvent up = event;
        up.kind = InputEvent::Kind::TouchCancel;
        touchMovedOrEnded(scene, up);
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

void TouchDispatcher::touchMovedOrEnded(Node* scene, const InputEvent& event) {
    auto it = touches_.find(event.touchId);
    if (it == touches_.end())
        return; // never began (or began before a scene change): nobody is waiting for it
    const bool ends = event.kind != InputEvent::Kind::TouchMove;
    const bool cancelled = event.kind == InputEvent::Kind::TouchCancel;
    // Keep the touch alive through the callbacks even if it is forgotten meanwhile.
    std::unique_ptr<Active> owned;
    Active* touch = it->second.get();
    if (ends) {
        owned = std::move(it->second);
        touches_.erase(it);
    }
    if (event.location != touch->touch.getLocation() || !ends)
        touch->touch.moveTo(event.location);

    for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, touch->claimers)) {
        if (!hears(layer, Want::OneByOne)) {
            // Paused or hidden since it claimed: no moves, but a cancel so that it lets go
            // (a menu would otherwise keep its button pressed and refuse every later touch).
            if (ends && layer->isRunning())
                layer->onTouchCancelled(&touch->touch);
            continue;
        }
        if (!ends)
            layer->onTouchMoved(&touch->touch);
        else if (cancelled)
            layer->onTouchCancelled(&touch->touch);
        else
            layer->onTouchEnded(&touch->touch);
    }
    if (touch->swallowed)
        return;
    const std::vector<Touch*>& set = touch->alone;
    for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, scene, Want::AllAtOnce)) {
        if (!hears(layer, Want::AllAtOnce))
            continue;
        if (!ends)
            layer->onTouchesMoved(set);
        else if (cancelled)
            layer->onTouchesCancelled(set);
        else
            layer->onTouchesEnded(set);
    }
}

void TouchDispatcher::keyEvent(Node* scene, const InputEvent& event) {
    for (const RefPtr<Layer>& layer : LayerSnapshot(spares_->lists, scene, Want::Keyboard)) {
        if (!hears(layer, Want::Keyboard))
            continue;
        if (event.kind == InputEvent::Kind::KeyDown)
            layer->onKeyPressed(event.key);
        else
            layer->onKeyReleased(event.key);
    }
}

} // namespace eng
