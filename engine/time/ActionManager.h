// ActionManager: runs the actions of every node, once per frame, in the order the nodes first
// got an action and, per node, the order the actions were run. Skips nodes that are paused or
// not in the running scene. An action may remove its own node, stop itself or start others.
#pragma once

#include <cstdint>
#include <memory>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, std::uint64_t frame);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    std::size_t numberOfRunningActions(const Node* target) const;
    std::size_t totalActions() const;

    // Like removeAllActionsFromTarget but without calling stop(): the node is being destroyed
    // and must not be touched any more.
    void dropTarget(const Node* target);
    // The node became active again during `frame`: its actions advance again from frame + 1.
    void rearm(const Node* target, std::uint64_t frame);

    // Steps every action started before `frame` of every running, unpaused node.
    void update(std::uint64_t frame, float dt);
    // Forgets every action (Director::reset), releasing them without stop().
    void clear();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
