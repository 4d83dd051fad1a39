/*
 * Walks a node tree from the topmost node down and gathers the layers that can hear one kind of
 * input. The recursive walks split a node's children at z order 0 and visit the node itself
 * between the halves, so they rely on the child list being sorted by z. The touch dispatcher takes
 * its lists from collectHeard and asks hears again before each call, since a callback may have
 * changed a layer.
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
    // Checks every ancestor because a parent may have been hidden since the walk that found this
    // layer.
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
    // With children at z -1, 0 and 2, this loop visits 2 and 0 and stops with i at 1; the last
    // loop then takes the one at -1.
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
    // A paused modal layer still counts: it shuts out what lies outside it while hearing nothing
    // itself.
    if (Layer* layer = node->asLayer(); layer && layer->isModal() && layer->isRunning())
        return layer;
    for (; i > 0; --i)
        if (Node* found = topModal(children[i - 1]))
            return found;
    return nullptr;
}

// collect within inputRoot in one walk: layers are gathered in reverse draw order until the
// first modal one turns up; those gathered before it (outside it) are dropped, and the walk
// stops once its subtree is done. True when it has stopped.
struct ModalWalk {
    Want want;
    std::vector<RefPtr<Layer>>& out;
    std::size_t base; // out's size before the walk
    bool modal = false;
};

bool collectUntilModal(Node* node, ModalWalk& walk) {
    if (!node->isVisible())
        return false;
    const std::size_t entry = walk.out.size();
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = children.size();
    for (; i > 0 && children[i - 1]->getLocalZOrder() >= 0; --i)
        if (collectUntilModal(children[i - 1], walk))
            return true;
    Layer* layer = node->asLayer();
    const bool top = layer && !walk.modal && layer->isModal() && layer->isRunning();
    if (top) {
        // Entries from base up to entry were gathered before this subtree; later ones come from
        // the layer's own front children and stay. With base 0, entry 2 and three gathered, the
        // first two go.
        walk.out.erase(walk.out.begin() + std::ptrdiff_t(walk.base),
                       walk.out.begin() + std::ptrdiff_t(entry));
        walk.modal = true;
    }
    if (layer && hears(layer, walk.want))
        walk.out.emplace_back(layer);
    // Children behind a modal layer still lie inside it, so they are gathered before the true
    // below stops the ancestors' loops.
    for (; i > 0; --i)
        if (collectUntilModal(children[i - 1], walk))
            return true;
    return top;
}

} // namespace

void collectHeard(Node* scene, Want want, std::vector<RefPtr<Layer>>& out) {
    if (!scene)
        return;
    ModalWalk walk{want, out, out.size()};
    collectUntilModal(scene, walk);
}

Node* inputRoot(Node* scene) {
    if (!scene)
        return nullptr;
    Node* modal = topModal(scene);
    return modal ? modal : scene;
}

} // namespace eng
