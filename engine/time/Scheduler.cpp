// Scheduler: timers counted in whole frames of the fixed step.
//
// Per node an Entry lists its timers in schedule order; entries are kept in the order nodes
// first scheduled. While a tick walks them nothing is freed: removals only mark timers and
// entries, and the marks are swept after the walk. New timers and entries are appended and,
// being armed in the current frame, are passed over until the next one.
#include "engine/time/Scheduler.h"

#include "engine/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace eng {

namespace {

struct Timer {
    std::string key;
    std::function<void(float)> fn;
    std::uint32_t interval = 0; // frames between calls; 0 = every frame
    std::uint32_t delay = 0;    // frames before the first call; 0 = use the interval
    unsigned repeat = UINT_MAX; // calls after the first; UINT_MAX = forever
    unsigned calls = 0;
    std::uint32_t counted = 0; // eligible frames since the last call (or since scheduling)
    std::uint64_t armed = 0;   // counts only in frames after this one
    bool inDelay = false;
    bool removed = false;
};

struct Entry {
    Node* target = nullptr;
    std::vector<std::unique_ptr<Timer>> timers;
    bool dead = false; // the node unscheduled everything or is gone; swept after the walk
};

struct UpdateSlot {
    Node* target = nullptr; // null: unscheduled, swept after the walk
    std::uint64_t armed = 0;
};

bool eligible(const Node* node) {
    return node->isRunning() && !node->isPaused();
}

} // namespace

struct Scheduler::Impl {
    std::vector<Entry*> order;
    std::unordered_map<const Node*, Entry*> byTarget;
    std::vector<UpdateSlot> updates;
    bool walking = false;
    bool dirty = false; // something is marked for the sweep

    ~Impl() { clearAll(); }

    void clearAll() {
        for (Entry* entry : order)
            delete entry;
        order.clear();
        byTarget.clear();
        updates.clear();
        dirty = false;
    }

    Timer* find(const Node* target, const std::string& key) const {
        auto it = byTarget.find(target);
        if (it == byTarget.end())
            return nullptr;
        for (const auto& timer : it->second->timers)
            if (!timer->removed && timer->key == key)
                return timer.get();
        return nullptr;
    }

    void markDirty() {
        dirty = true;
        if (!walking)
            sweep();
    }

    void sweep() {
        dirty = false;
        for (Entry* entry : order) {
            auto& timers = entry->timers;
            timers.erase(std::remove_if(timers.begin(), timers.end(),
                                        [](const auto& timer) { return timer->removed; }),
                         timers.end());
            if (timers.empty() && !entry->dead) {
                entry->dead = true;
                byTarget.erase(entry->target);
            }
        }
        auto firstDead = std::stable_partition(order.begin(), order.end(),
                                               [](const Entry* entry) { return !entry->dead; });
        for (auto it = firstDead; it != order.end(); ++it)
            delete *it;
        order.erase(firstDead, order.end());
        updates.erase(std::remove_if(updates.begin(), updates.end(),
                                     [](const UpdateSlot& slot) { return !slot.target; }),
                      updates.end());
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

std::uint32_t Scheduler::framesFor(double seconds) {
    if (!(seconds > 0))
        return 0;
    return static_cast<std::uint32_t>(std::max(1.0, std::round(seconds / kStep)));
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> fn,
                         float interval, unsigned repeat, float delay) {
    if (Timer* existing = impl_->find(target, key)) {
        existing->interval = framesFor(interval);
        return;
    }
    Entry*& entry = impl_->byTarget[target];
    if (!entry) {
        entry = new Entry();
        entry->target = target;
        impl_->order.push_back(entry);
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = framesFor(interval);
    timer->delay = framesFor(delay);
    timer->inDelay = timer->delay > 0;
    timer->repeat = repeat;
    timer->armed = Director::getInstance()->currentFrame();
    entry->timers.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (Timer* timer = impl_->find(target, key)) {
        timer->removed = true;
        impl_->markDirty();
    }
}

void Scheduler::unscheduleAll(Node* target) {
    auto it = impl_->byTarget.find(target);
    if (it != impl_->byTarget.end()) {
        for (auto& timer : it->second->timers)
            timer->removed = true;
        it->second->dead = true;
        impl_->byTarget.erase(it);
        impl_->dirty = true;
    }
    unscheduleUpdate(target);
    if (impl_->dirty && !impl_->walking)
        impl_->sweep();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return impl_->find(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    for (const UpdateSlot& slot : impl_->updates)
        if (slot.target == target)
            return;
    impl_->updates.push_back({target, Director::getInstance()->currentFrame()});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateSlot& slot : impl_->updates) {
        if (slot.target == target) {
            slot.target = nullptr;
            impl_->markDirty();
            return;
        }
    }
}

void Scheduler::rearm(const Node* target, std::uint64_t frame) {
    if (auto it = impl_->byTarget.find(target); it != impl_->byTarget.end())
        for (auto& timer : it->second->timers)
            timer->armed = std::max(timer->armed, frame);
    for (UpdateSlot& slot : impl_->updates)
        if (slot.target == target)
            slot.armed = std::max(slot.armed, frame);
}

void Scheduler::tick(std::uint64_t frame, float dt) {
    Impl& impl = *impl_;
    impl.walking = true;

    // Indexed walks: callbacks may append (and the vectors may move), never erase.
    for (std::size_t i = 0; i < impl.updates.size(); ++i) {
        UpdateSlot slot = impl.updates[i];
        if (!slot.target || slot.armed >= frame || !eligible(slot.target))
            continue;
        slot.target->retain();
        slot.target->update(dt);
        slot.target->release();
    }

    for (std::size_t i = 0; i < impl.order.size(); ++i) {
        Entry* entry = impl.order[i];
        for (std::size_t j = 0; j < entry->timers.size(); ++j) {
            // Checked per timer: an earlier callback may have paused or removed the node.
            if (entry->dead || !eligible(entry->target))
                break;
            Timer* timer = entry->timers[j].get();
            if (timer->removed || timer->armed >= frame)
                continue;
            ++timer->counted;
            const std::uint32_t due = timer->inDelay ? timer->delay : timer->interval;
            if (timer->counted < due)
                continue;
            const float elapsed =
                static_cast<float>(std::max<std::uint32_t>(timer->counted, 1) * kStep);
            timer->counted = 0;
            timer->inDelay = false;
            if (timer->repeat != UINT_MAX && timer->calls++ >= timer->repeat) {
                timer->removed = true;
                impl.dirty = true;
            }
            Node* target = entry->target;
            target->retain();
            timer->fn(elapsed);
            target->release(); // may free the node: its destructor marks the entry dead
        }
    }

    impl.walking = false;
    if (impl.dirty)
        impl.sweep();
}

std::size_t Scheduler::timerCount() const {
    std::size_t count = 0;
    for (const Entry* entry : impl_->order)
        if (!entry->dead)
            for (const auto& timer : entry->timers)
                count += timer->removed ? 0 : 1;
    for (const UpdateSlot& slot : impl_->updates)
        count += slot.target ? 1 : 0;
    return count;
}

void Scheduler::clear() {
    // A clear from inside a walk would pull the vectors from under it; the director never does.
    impl_->clearAll();
}

} // namespace eng
