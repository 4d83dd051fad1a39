// Scheduler: timers counted in whole frames of the fixed step.
//
// The timers stand in a TargetRegistry (per node in schedule order, nodes in first-use order);
// the updates in a list of their own, as they all come before any timer. While a tick walks
// them nothing is freed: removals only mark timers, entries and update slots, and the marks are
// swept after the walk. New timers and entries are appended and, being armed in the current
// frame, are passed over until the next one.
#include "engine/time/Scheduler.h"

#include "engine/Director.h"
#include "engine/core/Pool.h"
#include "engine/scene/Node.h"
#include "engine/time/TargetRegistry.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace eng {

namespace {

// From the pool; what the tick reads of every timer each frame comes first, its call after.
struct Timer : pool::Allocated {
    std::uint32_t interval = 0; // frames between calls; 0 = every frame
    std::uint32_t delay = 0;    // frames before the first call; 0 = use the interval
    unsigned repeat = UINT_MAX; // calls after the first; UINT_MAX = forever
    unsigned calls = 0;
    std::uint32_t counted = 0; // eligible frames since the last call (or since scheduling)
    bool inDelay = false;
    bool removed = false;
    std::uint64_t armed = 0; // counts only in frames after this one
    std::function<void(float)> fn;
    std::string key;
};

// Held by pointer: a callback may append to its own node's list while it runs.
using TimerPtr = std::unique_ptr<Timer>;

bool timerGone(const TimerPtr& timer) {
    return timer->removed;
}

struct UpdateSlot {
    Node* target = nullptr; // null: unscheduled, swept after the walk
    std::uint64_t armed = 0;
};

} // namespace

struct Scheduler::Impl {
    TargetRegistry<TimerPtr, timerGone> timers;
    std::vector<UpdateSlot> updates;
    bool updatesDirty = false; // an update slot is marked for the sweep

    // The node's live timer of that key, and the node's entry it is in.
    std::pair<Timer*, TargetRegistry<TimerPtr, timerGone>::Entry*>
    find(const Node* target, const std::string& key) const {
        if (auto* entry = timers.find(target))
            for (const auto& timer : entry->items)
                if (!timer->removed && timer->key == key)
                    return {timer.get(), entry};
        return {nullptr, nullptr};
    }

    void sweepUpdates() {
        updatesDirty = false;
        std::erase_if(updates, [](const UpdateSlot& slot) { return !slot.target; });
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
    if (Timer* existing = impl_->find(target, key).first) {
        existing->interval = framesFor(interval);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = framesFor(interval);
    timer->delay = framesFor(delay);
    timer->inDelay = timer->delay > 0;
    timer->repeat = repeat;
    timer->armed = Director::getInstance()->currentFrame();
    impl_->timers.obtain(target).items.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (auto [timer, entry] = impl_->find(target, key); timer) {
        timer->removed = true;
        impl_->timers.markDirty(*entry);
    }
}

void Scheduler::unscheduleAll(Node* target) {
    if (auto* entry = impl_->timers.find(target)) {
        for (auto& timer : entry->items)
            timer->removed = true;
        impl_->timers.kill(*entry);
    }
    unscheduleUpdate(target);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return impl_->find(target, key).first != nullptr;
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
            if (impl_->timers.walking())
                impl_->updatesDirty = true;
            else
                impl_->sweepUpdates();
            return;
        }
    }
}

void Scheduler::rearm(const Node* target, std::uint64_t frame) {
    if (auto* entry = impl_->timers.find(target))
        for (auto& timer : entry->items)
            timer->armed = std::max(timer->armed, frame);
    for (UpdateSlot& slot : impl_->updates)
        if (slot.target == target)
            slot.armed = std::max(slot.armed, frame);
}

void Scheduler::tick(std::uint64_t frame, float dt) {
    Impl& impl = *impl_;
    impl.timers.beginWalk();

    // Indexed walks: callbacks may append (and the vectors may move), never erase.
    for (std::size_t i = 0; i < impl.updates.size(); ++i) {
        UpdateSlot slot = impl.updates[i];
        if (!slot.target || slot.armed >= frame || !countsThisFrame(slot.target))
            continue;
        slot.target->retain();
        slot.target->update(dt);
        slot.target->release();
    }

    for (std::size_t i = 0; i < impl.timers.size(); ++i) {
        impl.timers.prefetchAhead(i);
        auto& entry = impl.timers[i];
        for (std::size_t j = 0; j < entry.items.size() && entry.counts(); ++j) {
            Timer* timer = entry.items[j].get();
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
                impl.timers.markDirty(entry);
            }
            Node* target = entry.target;
            target->retain();
            timer->fn(elapsed);
            target->release(); // may free the node: its destructor marks the entry dead
        }
    }

    impl.timers.endWalk();
    if (impl.updatesDirty)
        impl.sweepUpdates();
}

std::size_t Scheduler::timerCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < impl_->timers.size(); ++i) {
        const auto& entry = impl_->timers[i];
        if (!entry.dead)
            for (const auto& timer : entry.items)
                count += timer->removed ? 0 : 1;
    }
    for (const UpdateSlot& slot : impl_->updates)
        count += slot.target ? 1 : 0;
    return count;
}

void Scheduler::clear() {
    // A clear from inside a walk would pull the vectors from under it; the director never does.
    impl_->timers.clear();
    impl_->updates.clear();
    impl_->updatesDirty = false;
}

} // namespace eng
