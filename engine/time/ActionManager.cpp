// ActionManager: the running actions of every node, stepped once per frame.
//
// The actions stand in a TargetRegistry: per node in run order, nodes in the order they first
// got an action. During the walk a removed action leaves a null slot and a gone node a dead
// entry; both are swept after the walk, so the walk's indices stay valid. The manager holds
// one reference to each action; targets are not retained (a node removes its actions when it
// goes) except around the step that calls into them.
#include "engine/time/ActionManager.h"

#include "engine/scene/Node.h"
#include "engine/time/Action.h"
#include "engine/time/TargetRegistry.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {

bool actionGone(Action* const& action) {
    return action == nullptr;
}

} // namespace

struct ActionManager::Impl {
    // Each slot retained; null = removed during the walk.
    TargetRegistry<Action*, actionGone> actions;
    using Entry = decltype(actions)::Entry;

    ~Impl() { clearAll(); }

    void clearAll() {
        for (std::size_t i = 0; i < actions.size(); ++i)
            for (Action* action : actions[i].items)
                if (action)
                    action->release();
        actions.clear();
    }

    // Takes the action out of its entry; the caller releases it.
    bool detach(Entry& entry, Action* action) {
        auto it = std::find(entry.items.begin(), entry.items.end(), action);
        if (it == entry.items.end())
            return false;
        if (actions.walking()) {
            *it = nullptr;
            actions.markDirty(entry);
        } else {
            entry.items.erase(it);
            if (entry.items.empty())
                actions.kill(entry);
        }
        return true;
    }

    // Takes every action out of the node's entry and ends the entry; the caller releases the
    // non-null ones. Detached first: a stop() that runs new actions adds them to a fresh entry.
    // The list itself is taken over, so a walk over the entry just sees it end.
    decltype(Entry::items) detachAll(const Node* target) {
        decltype(Entry::items) taken;
        if (Entry* entry = actions.find(target)) {
            taken.swap(entry->items);
            actions.kill(*entry);
        }
        return taken;
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, std::uint64_t frame) {
    if (!action || !target)
        return;
    auto& entry = impl_->actions.obtain(target);
    if (std::find(entry.items.begin(), entry.items.end(), action) != entry.items.end())
        return; // already running on this node
    action->retain();
    action->startFrame = frame;
    entry.items.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    Impl::Entry* entry = impl_->actions.find(action->getTarget());
    if (!entry || !impl_->detach(*entry, action))
        return;
    action->stop();
    action->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Action* action : impl_->detachAll(target)) {
        if (action) {
            action->stop();
            action->release();
        }
    }
}

void ActionManager::dropTarget(const Node* target) {
    for (Action* action : impl_->detachAll(target))
        if (action)
            action->release();
}

void ActionManager::rearm(const Node* target, std::uint64_t frame) {
    if (Impl::Entry* entry = impl_->actions.find(target))
        for (Action* action : entry->items)
            if (action)
                action->startFrame = std::max<std::uint64_t>(action->startFrame, frame);
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    const Impl::Entry* entry = impl_->actions.find(target);
    if (!entry)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->items.begin(), entry->items.end(),
                      [](const Action* action) { return action != nullptr; }));
}

std::size_t ActionManager::totalActions() const {
    std::size_t total = 0;
    for (std::size_t i = 0; i < impl_->actions.size(); ++i)
        if (!impl_->actions[i].dead)
            total += numberOfRunningActions(impl_->actions[i].target);
    return total;
}

void ActionManager::update(std::uint64_t frame, float dt) {
    auto& actions = impl_->actions;
    actions.beginWalk();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        // A sequence's current part, a repeat's inner action: where the step goes next.
        actions.prefetchAhead(i, [](const Action* action) {
            if (const Action* part = action ? action->partInStep() : nullptr)
                __builtin_prefetch(part);
        });
        auto& entry = actions[i];
        for (std::size_t j = 0; j < entry.items.size() && entry.counts(); ++j) {
            Action* action = entry.items[j];
            if (!action || action->startFrame >= frame)
                continue;
            Node* target = entry.target;
            target->retain();
            action->retain();
            action->step(dt);
            // Still ours and finished: it may have been stopped, or its node freed, meanwhile.
            if (action->isDone() && !entry.dead && j < entry.items.size() &&
                entry.items[j] == action) {
                entry.items[j] = nullptr;
                actions.markDirty(entry);
                action->stop();
                action->release();
            }
            action->release();
            target->release();
        }
    }
    actions.endWalk();
}

void ActionManager::clear() {
    impl_->clearAll();
}

} // namespace eng
