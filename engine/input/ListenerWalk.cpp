/*
 * Two recursive walks share one order. topModal stops at the first running modal layer, inputRoot
 * turns that into the node to search from, and collect lists the layers beneath it that pass
 * hears. Callers can repeat hears on a listed layer, since it depends only on the layer's present
 * state and ancestors.
 */
#include "engine/input/ListenerWalk.h"

#include "engine/scene/Layer.h"

namespace eng {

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

void collect(Node* node, Want want, std::vector<RefPtr<Layer>>& out) {
    if (!node->isVisible())
        return;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = children.size();
    // Relies on children sorted by z: this loop stops at the last negative child, and the one
    // after the node carries on from there. With z of -1, 0 and 2 the order is 2, 0, the node, -1.
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
        collect(children[i - 1], want, out);
    if (Layer* layer = node->asLayer(); layer && hears(layer, want))
        out.emplace_back(layer);
    for (; i > 0; --i)
        collect(children[i - 1], want, out);
}

namespace {

// The first modal layer in reverse draw order under `node`, or null.
Node* topModal(Node* node) {
    if (!node->isVisible())
        return nullptr;
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = children.size();
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
        if (Node* found = topModal(children[i - 1]))
            return found;
    // A paused modal layer still counts, so it shuts out the layers below although hears refuses
    // it.
    if (Layer* layer = node->asLayer(); layer && layer->isModal() && layer->isRunning())
        return layer;
    for (; i > 0; --i)
        if (Node* found = topModal(children[i - 1]))
            return found;
    return nullptr;
}

} // namespace

Node* inputRoot(Node* scene) {
    if (!scene)
        return nullptr;
    Node* modal = topModal(scene);
    return modal ? modal : scene;
}

} // namespace eng
