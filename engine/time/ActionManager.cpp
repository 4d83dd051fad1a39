// ActionManager: the running actions of every node, stepped once per frame.
//
// Per node an Entry lists its actions in run order; entries are kept in the order nodes first
// got an action. During the walk a removed action leaves a null slot and a gone node a dead
// entry; both are swept after the walk, so the walk's indices stay valid. The manager holds
// one reference to each action; targets are not retained (a node removes its actions when it
// goes) except around the step that calls into them.
#include "engine/time/ActionManager.h"

#include "engine/scene/Node.h"
#include "engine/time/Action.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace eng {

namespace {

struct Entry {
    Node* target = nullptr;
    std::vector<Action*> actions; // retained; null = removed during the walk
    bool dead = false;
};

} // namespace

struct ActionManager::Impl {
    std::vector<Entry*> order;
    std::unordered_map<const Node*, Entry*> byTarget;
    bool walking = false;
    bool dirty = false;

    ~Impl() { clearAll(); }

    void clearAll() {
        for (Entry* entry : order) {
            for (Action* action : entry->actions)
                if (action)
                    action->release();
            delete entry;
        }
        order.clear();
        byTarget.clear();
        dirty = false;
    }

    // Takes the action out of its entry; the caller releases it.
    bool detach(Entry* entry, Action* action) {
        auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
        if (it == entry->actions.end())
            return false;
        if (walking) {
            *it = nullptr;
            dirty = true;
        } else {
            entry->actions.erase(it);
            if (entry->actions.empty())
                kill(entry);
        }
        return true;
    }

    void kill(Entry* entry) {
        if (!entry->dead) {
            entry->dead = true;
            byTarget.erase(entry->target);
        }
        dirty = true;
        if (!walking)
            sweep();
    }

    void sweep() {
        dirty = false;
        for (Entry* entry : order) {
            auto& actions = entry->actions;
            actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
            if (actions.empty() && !entry->dead) {
                entry->dead = true;
                byTarget.erase(entry->target);
            }
        }
        auto firstDead = std::stable_partition(order.begin(), order.end(),
                                               [](const Entry* entry) { return !entry->dead; });
        for (auto it = firstDead; it != order.end(); ++it)
            delete *it;
        order.erase(firstDead, order.end());
    }

    Entry* entryOf(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second;
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, std::uint64_t frame) {
    if (!action || !target)
        return;
    Entry*& entry = impl_->byTarget[target];
    if (!entry) {
        entry = new Entry();
        entry->target = target;
        impl_->order.push_back(entry);
    }
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end())
        return; // already running on this node
    action->retain();
    action->startFrame = frame;
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    Entry* entry = impl_->entryOf(action->getTarget());
    if (!entry || !impl_->detach(entry, action))
        return;
    action->stop();
    action->release();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = impl_->entryOf(target);
    if (!entry)
        return;
    // Detach everything first: a stop() that runs new actions adds them to a fresh list.
    std::vector<Action*> actions;
    for (Action*& action : entry->actions)
        if (action)
            actions.push_back(std::exchange(action, nullptr));
    impl_->kill(entry);
    for (Action* action : actions) {
        action->stop();
        action->release();
    }
}

void ActionManager::dropTarget(const Node* target) {
    Entry* entry = impl_->entryOf(target);
    if (!entry)
        return;
    std::vector<Action*> actions;
    for (Action*& action : entry->actions)
        if (action)
            actions.push_back(std::exchange(action, nullptr));
    impl_->kill(entry);
    for (Action* action : actions)
        action->release();
}

void ActionManager::rearm(const Node* target, std::uint64_t frame) {
    if (Entry* entry = impl_->entryOf(target))
        for (Action* action : entry->actions)
            if (action)
                action->startFrame = std::max<std::uint64_t>(action->startFrame, frame);
}

std::size_t ActionManager::numberOfRunningActions(const Node* target) const {
    const Entry* entry = impl_->entryOf(target);
    if (!entry)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(),
                      [](const Action* action) { return action != nullptr; }));
}

std::size_t ActionManager::totalActions() const {
    std::size_t total = 0;
    for (const Entry* entry : impl_->order)
        if (!entry->dead)
            total += numberOfRunningActions(entry->target);
    return total;
}

void ActionManager::update(std::uint64_t frame, float dt) {
    Impl& impl = *impl_;
    impl.walking = true;
    for (std::size_t i = 0; i < impl.order.size(); ++i) {
        Entry* entry = impl.order[i];
        for (std::size_t j = 0; j < entry->actions.size(); ++j) {
            // Checked per action: an earlier step may have paused or removed the node.
            if (entry->dead || !entry->target->isRunning() || entry->target->isPaused())
                break;
            Action* action = entry->actions[j];
            if (!action || action->startFrame >= frame)
                continue;
            Node* target = entry->target;
            target->retain();
            action->retain();
            action->step(dt);
            // Still ours and finished: it may have been stopped, or its node freed, meanwhile.
            if (action->isDone() && !entry->dead && j < entry->actions.size() &&
                entry->actions[j] == action) {
                entry->actions[j] = nullptr;
                impl.dirty = true;
                action->stop();
                action->release();
            }
            action->release();
            target->release();
        }
    }
    impl.walking = false;
    if (impl.dirty)
        impl.sweep();
}

void ActionManager::clear() {
    impl_->clearAll();
}

} // namespace eng
