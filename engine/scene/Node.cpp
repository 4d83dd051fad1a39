// Node: the scene graph, its life in the running scene, and its timers and actions.
//
// A parent holds one reference to each child. Children are sorted lazily (z, then arrival
// stamp) the next time someone reads them. The tree is changed from inside callbacks all the
// time, so every walk that calls out (onEnter, onExit, cleanup) runs over a copy.
#include "engine/scene/Node.h"

#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/time/Action.h"
#include "engine/time/ActionManager.h"
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {

std::uint64_t gArrivals = 0; // stamps insertion order across the whole tree

// The node is active again from this frame on: its timers and actions count from the next.
void rearmTimersAndActions(const Node* node, bool timers, bool actions) {
    Director* director = Director::getInstance();
    if (timers)
        director->getScheduler().rearm(node, director->currentFrame());
    if (actions)
        director->getActionManager().rearm(node, director->currentFrame());
}

} // namespace

Node* Node::create() {
    auto* node = new Node();
    return autoreleaseIfInit(node, node->init());
}

Node::Node() = default;

Node::~Node() {
    Director* director = Director::getInstance();
    if (mayHaveActions_)
        director->getActionManager().dropTarget(this);
    if (mayHaveTimers_)
        director->getScheduler().unscheduleAll(this);
    std::vector<Node*> children;
    children.swap(children_);
    sortedChildren_ = 0;
    holes_ = 0;
    for (Node* child : children) {
        if (!child)
            continue;
        child->parent_ = nullptr;
        child->release();
    }
}

// --- tree -------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child == this)
        return;
    if (child->parent_) {
        logLine("scene", "addChild: the node already has a parent; not added again");
        return;
    }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = localZOrder;
    child->tag_ = tag;
    child->arrival_ = ++gArrivals;
    // Still in draw order when it sorts last: the usual case of many shots on one z.
    auto last = std::find_if(children_.rbegin(), children_.rend(),
                             [](const Node* node) { return node != nullptr; });
    const bool inOrder = sortedChildren_ == children_.size() &&
                         (last == children_.rend() || (*last)->zOrder_ <= localZOrder);
    child->slot_ = static_cast<std::uint32_t>(children_.size());
    children_.push_back(child);
    if (inOrder)
        sortedChildren_ = children_.size();
    if (running_)
        child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren())
        if (child->tag_ == tag)
            return child;
    return nullptr;
}

void Node::compactChildren() const {
    // The children before the first hole keep their places and slots: shots leave a long
    // list near its end as often as near its start, and each child renumbered is a visit to
    // its memory.
    std::size_t first = 0;
    while (first < children_.size() && children_[first])
        ++first;
    std::size_t kept = first;
    std::size_t sortedKept = std::min(first, sortedChildren_);
    for (std::size_t i = first; i < children_.size(); ++i) {
        Node* child = children_[i];
        if (!child)
            continue;
        if (i < sortedChildren_)
            ++sortedKept;
        children_[kept++] = child;
    }
    children_.resize(kept);
    sortedChildren_ = sortedKept;
    holes_ = 0;
    renumberChildren(first);
}

void Node::renumberChildren(std::size_t from) const {
    for (std::size_t i = from; i < children_.size(); ++i)
        children_[i]->slot_ = static_cast<std::uint32_t>(i);
}

void Node::sortChildrenIfNeeded() const {
    if (holes_)
        compactChildren();
    if (sortedChildren_ == children_.size())
        return;
    auto drawnBefore = [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    };
    // Only the newcomers are sorted, then merged into the part already in order from where
    // the first of them goes: shots added under a few top layers move just those layers.
    const auto tail = children_.begin() + static_cast<std::ptrdiff_t>(sortedChildren_);
    std::sort(tail, children_.end(), drawnBefore);
    const auto from = std::upper_bound(children_.begin(), tail, *tail, drawnBefore);
    std::inplace_merge(from, tail, children_.end(), drawnBefore);
    sortedChildren_ = children_.size();
    renumberChildren(static_cast<std::size_t>(from - children_.begin()));
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // Not here (any more): a child being taken off keeps its parent until its onExit is over.
    if (!child || child->parent_ != this || child->slot_ >= children_.size() ||
        children_[child->slot_] != child)
        return;
    // The hole keeps the rest in their order; the next read closes it.
    children_[child->slot_] = nullptr;
    ++holes_;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> children;
    children.swap(children_);
    sortedChildren_ = 0;
    holes_ = 0;
    for (Node* child : children)
        if (child)
            detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Our reference holds it through onExit and cleanup: they may drop other references to it.
    if (child->running_)
        child->onExit();
    if (cleanup)
        child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this)
        return;
    child->zOrder_ = localZOrder;
    child->arrival_ = ++gArrivals; // on top of its new z group
    sortedChildren_ = 0;
}

// --- geometry ---------------------------------------------------------------------------

Vec2 Node::convertToWorldSpace(const Vec2& local) const {
    Vec2 point = local;
    for (const Node* node = this; node; node = node->parent_) {
        const Vec2 anchorPoints(node->anchor_.x * node->contentSize_.width,
                                node->anchor_.y * node->contentSize_.height);
        point = Vec2(node->position_.x + (point.x - anchorPoints.x) * node->scaleX_,
                     node->position_.y + (point.y - anchorPoints.y) * node->scaleY_);
    }
    return point;
}

Vec2 Node::convertToNodeSpace(const Vec2& world) const {
    // Undo the chain from the root down to this node.
    std::vector<const Node*> chain;
    for (const Node* node = this; node; node = node->parent_)
        chain.push_back(node);
    Vec2 point = world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* node = *it;
        const Vec2 anchorPoints(node->anchor_.x * node->contentSize_.width,
                                node->anchor_.y * node->contentSize_.height);
        const float sx = node->scaleX_ != 0 ? node->scaleX_ : 1;
        const float sy = node->scaleY_ != 0 ? node->scaleY_ : 1;
        point = Vec2((point.x - node->position_.x) / sx + anchorPoints.x,
                     (point.y - node->position_.y) / sy + anchorPoints.y);
    }
    return point;
}

// --- life in the running scene ----------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    rearmTimersAndActions(this, mayHaveTimers_, mayHaveActions_);
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        if (child->parent_ == this && !child->running_)
            child->onEnter();
}

void Node::onExit() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        if (child->parent_ == this && child->running_)
            child->onExit();
    running_ = false;
    if (mayHaveTimers_)
        Director::getInstance()->getScheduler().halt(this);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->cleanup();
}

void Node::pause() {
    paused_ = true;
    if (mayHaveTimers_)
        Director::getInstance()->getScheduler().halt(this);
}

void Node::resume() {
    if (!paused_)
        return;
    paused_ = false;
    rearmTimersAndActions(this, mayHaveTimers_, mayHaveActions_);
}

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    Director* director = Director::getInstance();
    mayHaveActions_ = true;
    director->getActionManager().addAction(action, this, director->currentFrame());
    return action;
}

void Node::stopAllActions() {
    if (!mayHaveActions_)
        return;
    // Cleared first: a stop() may run new actions on this node.
    mayHaveActions_ = false;
    Director::getInstance()->getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action && action->getTarget() == this)
        Director::getInstance()->getActionManager().removeAction(action);
}

std::size_t Node::getNumberOfRunningActions() const {
    if (!mayHaveActions_)
        return 0;
    return Director::getInstance()->getActionManager().numberOfRunningActions(this);
}

// --- timers -----------------------------------------------------------------------------

std::string Node::memberKey(const void* bytes, std::size_t size, const char* type) {
    // The bytes of the member pointer name the function; the type keeps apart members of
    // different classes that happen to share a representation.
    std::string key(type);
    key.push_back(':');
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", p[i]);
        key += hex;
    }
    return key;
}

void Node::scheduleKeyed(const std::string& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    mayHaveTimers_ = true;
    Director::getInstance()->getScheduler().schedule(this, key, std::move(fn), interval, repeat,
                                                     delay);
}

void Node::unscheduleKeyed(const std::string& key) {
    if (!mayHaveTimers_)
        return;
    Director::getInstance()->getScheduler().unschedule(this, key);
}

bool Node::isScheduledKeyed(const std::string& key) const {
    if (!mayHaveTimers_)
        return false;
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    // A prefix keeps string keys apart from member-function keys.
    scheduleKeyed("@" + key, std::move(fn), interval, UINT_MAX, 0);
}

void Node::unschedule(const std::string& key) {
    unscheduleKeyed("@" + key);
}

bool Node::isScheduled(const std::string& key) const {
    return isScheduledKeyed("@" + key);
}

void Node::scheduleUpdate() {
    mayHaveTimers_ = true;
    Director::getInstance()->getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!mayHaveTimers_)
        return;
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    if (!mayHaveTimers_)
        return;
    mayHaveTimers_ = false;
    Director::getInstance()->getScheduler().unscheduleAll(this);
}

// --- drawing ----------------------------------------------------------------------------

void Node::draw(Renderer&, const DrawContext&) const {}

DrawContext Node::contextFrom(const DrawContext& parent) const {
    DrawContext context;
    const Vec2 origin(position_.x - anchor_.x * contentSize_.width * scaleX_,
                      position_.y - anchor_.y * contentSize_.height * scaleY_);
    context.offset = parent.toDesign(origin);
    context.scaleX = parent.scaleX * scaleX_;
    context.scaleY = parent.scaleY * scaleY_;
    context.opacity = parent.opacity * (static_cast<float>(opacity_) / 255.0f);
    context.geometry = parent.geometry;
    return context;
}

void Node::visit(Renderer& renderer, const DrawContext& parent) const {
    if (!visible_)
        return;
    const DrawContext context = parent.geometry ? contextFrom(parent) : parent;
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i)
        children[i]->visitChild(renderer, context);
    draw(renderer, context);
    for (; i < children.size(); ++i)
        children[i]->visitChild(renderer, context);
}

void Node::visitChild(Renderer& renderer, const DrawContext& parent) const {
    // A leaf that needs no geometry of its own is drawn in the parent's context: no call of
    // its own for each of thousands of shots.
    if (!parent.geometry && children_.empty()) {
        if (visible_)
            draw(renderer, parent);
        return;
    }
    visit(renderer, parent);
}

} // namespace eng
