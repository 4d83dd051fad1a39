// Node: the element of the scene graph.
//
// A node has a position (of its anchor point, in its parent's coordinates), an anchor point
// in [0, 1] of its content size, a scale, a visibility, an opacity and a colour, a tag and a
// z-order. Children are kept sorted by z-order, equal z by insertion order; they are drawn and
// visited in that order, and touched in the reverse one.
//
// Timers and actions of a node run only while it is in the running scene and neither the node
// nor the director is paused. A node pause (pause()) stops this node's own timers, actions and
// touch listening, not its children's. Cleanup stops all of them for the node and its subtree.
//
// Changing the tree from inside any callback is safe: walks run over snapshots, and the engine
// holds a reference to a node for as long as it is calling it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

class Action;
class Layer;
class Renderer;
class Scheduler;
struct DrawContext;

// The tag of a node that has none.
inline constexpr int kNoTag = -1;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // --- tree -----------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    Node* getChildByTag(int tag) const;
    // In draw order (z, then insertion). Inline: the visit asks it of every node each frame,
    // and nearly always the order stands.
    const std::vector<Node*>& getChildren() const {
        if (holes_ || sortedChildren_ != children_.size())
            sortChildrenIfNeeded();
        return children_;
    }
    std::size_t getChildrenCount() const { return children_.size() - holes_; }
    Node* getParent() const { return parent_; }
    // Removal with cleanup stops the removed nodes' actions and timers for good; without
    // cleanup they wait, and run again if the node is added back to the running scene.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int getLocalZOrder() const { return zOrder_; }

    // --- geometry -------------------------------------------------------------------------
    void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setContentSize(const Size& size) { contentSize_ = size; }
    const Size& getContentSize() const { return contentSize_; }
    void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScaleX(float scale) { scaleX_ = scale; }
    void setScaleY(float scale) { scaleY_ = scale; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The content rectangle through anchor, scale and position, in the parent's coordinates.
    // Inline: the collision passes ask it of every bullet and enemy each frame.
    Rect getBoundingBox() const {
        const float w = contentSize_.width * scaleX_;
        const float h = contentSize_.height * scaleY_;
        const float x = position_.x - anchor_.x * w;
        const float y = position_.y - anchor_.y * h;
        // A negative scale mirrors: the box is still the covered area.
        return Rect(std::min(x, x + w), std::min(y, y + h), std::abs(w), std::abs(h));
    }
    // Between this node's space (origin at the content's bottom-left corner) and the scene's.
    Vec2 convertToWorldSpace(const Vec2& local) const;
    Vec2 convertToNodeSpace(const Vec2& world) const;

    // --- look -----------------------------------------------------------------------------
    // An invisible node is not drawn, nor is its subtree, and it takes no touches.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    // --- life in the running scene --------------------------------------------------------
    // Called when the node (or an ancestor) joins / leaves the running scene. Overrides must
    // call the base.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // Node pause: this node's own timers, actions and touch listening stop at once.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }

    // --- actions --------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t getNumberOfRunningActions() const;

    // --- timers ---------------------------------------------------------------------------
    // A timer calls `fn(dt)` every `interval` seconds (0: every frame), dt being the time since
    // its last call. `repeat` extra calls after the first, or forever; `delay` before the
    // first. Scheduling an existing key again only changes its interval. A timer scheduled
    // during frame N starts counting at frame N + 1: a 1.0 s timer fires on frame N + 60.
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0, unsigned repeat = UINT_MAX,
                  float delay = 0) {
        static_assert(std::is_base_of_v<Node, T>);
        scheduleKeyed(
            memberKey(fn), [this, fn](float dt) { (static_cast<T*>(this)->*fn)(dt); }, interval,
            repeat, delay);
    }
    template <class T> void unschedule(void (T::*fn)(float)) { unscheduleKeyed(memberKey(fn)); }
    template <class T> bool isScheduled(void (T::*fn)(float)) const {
        return isScheduledKeyed(memberKey(fn));
    }
    template <class T> void scheduleOnce(void (T::*fn)(float), float delay) {
        schedule(fn, 0, 0, delay);
    }
    // Lambdas, named by a string key.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // The per-frame update(dt), called after actions and before timers.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    // Every timer of this node, update included.
    void unscheduleAllCallbacks();

    // --- drawing and dumps ----------------------------------------------------------------
    // Draws this node's own content; children are drawn by the visit.
    virtual void draw(Renderer& renderer, const DrawContext& context) const;
    // Draws this visible subtree: children below z 0, the node itself, then the others.
    // `parent` maps the parent's space to design points.
    void visit(Renderer& renderer, const DrawContext& parent) const;
    // The context of this node's own space, given its parent's.
    DrawContext contextFrom(const DrawContext& parent) const;
    // The game object's own fields for state dumps; none for a plain node.
    virtual void describeFields(Fields& out) const { (void)out; }
    // The picture a sprite shows, the text of a label; empty otherwise.
    virtual std::string describePicture() const { return {}; }

    // This node as a layer, or null: the input walks ask every node of the tree on every
    // event, and a virtual call costs less there than a cast through deep game classes.
    virtual Layer* asLayer() { return nullptr; }
    virtual std::string describeText() const { return {}; }

protected:
    Node();
    ~Node() override;

private:
    friend class Director;
    friend class TouchDispatcher;

    static std::string memberKey(const void* bytes, std::size_t size, const char* type);
    template <class F> static std::string memberKey(F fn) {
        return memberKey(&fn, sizeof fn, typeid(F).name());
    }
    void scheduleKeyed(const std::string& key, std::function<void(float)> fn, float interval,
                       unsigned repeat, float delay);
    void unscheduleKeyed(const std::string& key);
    bool isScheduledKeyed(const std::string& key) const;
    void sortChildrenIfNeeded() const;
    // visit(), called by the parent's visit.
    void visitChild(Renderer& renderer, const DrawContext& parent) const;
    // Closes the holes left by removals, keeping the order, and renumbers the slots.
    void compactChildren() const;
    // Numbers children_[from, end) with their slots.
    void renumberChildren(std::size_t from) const;
    // Ends a child already taken out of children_: onExit, cleanup if asked, our reference.
    void detachChild(Node* child, bool cleanup);
    void setParent(Node* parent) { parent_ = parent; }

    // What the actions, the visit and the bounding box read of every node each frame comes
    // first, in the cache line that the reference count opens (a pooled node starts a line).
    bool running_ = false;
    bool paused_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Vec2 position_;
    float scaleX_ = 1, scaleY_ = 1;
    Vec2 anchor_;
    Size contentSize_;
    int zOrder_ = 0;
    Color3B color_;
    int tag_ = kNoTag;
    // Whether the node may have actions / timers (its update included) with the engine: set
    // when it asks for one, cleared when it stops them all. A node that never had any (a shot
    // flown by its level) is taken off and freed without a search of the engine's tables.
    bool mayHaveActions_ = false;
    bool mayHaveTimers_ = false;
    // The tree, in the next line; a sprite's frame follows it there.
    mutable std::vector<Node*> children_;
    Node* parent_ = nullptr;
    // children_[0, sortedChildren_) is in draw order; children added since follow in arrival
    // order and are merged in at the next read.
    mutable std::size_t sortedChildren_ = 0;
    std::uint64_t arrival_ = 0; // insertion stamp, orders equal z
    // Removed children leave a null in children_ until the next read closes the gaps at once:
    // shots leave a long list one by one, and moving the rest up each time was the cost.
    mutable std::uint32_t holes_ = 0;
    // This node's index in its parent's children_ (valid while it is there).
    mutable std::uint32_t slot_ = 0;
};

} // namespace eng
