// Scheduler: timers counted in whole frames of the fixed step.
//
// The timers stand in a TargetRegistry (per node in schedule order, nodes in first-use order),
// which owns them and finds them by node; the updates in a list of their own, as they all come
// before any timer. What the tick reads of each timer every frame stands apart from it, in a
// dense list in the walk's order: with thousands of timers the walk then reads a few bytes
// each, one after the other, and goes to a timer itself only when it fires. While a tick walks
// nothing is freed: removals only mark timers, entries and update slots, and the marks are
// swept after the walk. New timers are appended and, being armed in the current frame, are
// passed over until the next one; one added to a node that is not the last in the order puts
// the list out of order, and it is put back in order before the next walk.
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

// From the pool; read when it fires, is scheduled again or is looked for by key.
struct Timer : pool::Allocated {
    std::uint32_t interval = 0; // frames between calls; 0 = every frame
    std::uint32_t delay = 0;    // frames before the first call; 0 = use the interval
    unsigned repeat = UINT_MAX; // calls after the first; UINT_MAX = forever
    unsigned calls = 0;
    bool inDelay = false;
    bool removed = false;
    std::size_t walkSlot = 0; // its place in the walk's list
    std::function<void(float)> fn;
    std::string key;
};

// Held by pointer: a callback may append to its own node's list while it runs.
using TimerPtr = std::unique_ptr<Timer>;

bool timerGone(const TimerPtr& timer) {
    return timer->removed;
}

// A slot's `armed` while its node is off stage or paused: the walk passes it over without
// reading the node, which is kept up to date by halt() and rearm().
constexpr std::uint64_t kResting = UINT64_MAX;

// What the walk reads of one timer every frame; two to a cache line.
struct WalkSlot {
    Node* target = nullptr;
    Timer* timer = nullptr;    // null: removed; the slot goes when the list is rebuilt
    std::uint64_t armed = 0;   // counts only in frames after this one; kResting: not at all
    std::uint32_t counted = 0; // eligible frames since the last call (or since scheduling)
    std::uint32_t due = 0;     // the delay while in it, then the interval
};

struct UpdateSlot {
    Node* target = nullptr; // null: unscheduled, swept after the walk
    std::uint64_t armed = 0;
};

} // namespace

struct Scheduler::Impl {
    using Registry = TargetRegistry<TimerPtr, timerGone>;
    Registry timers;
    std::vector<WalkSlot> walk, rebuilt;
    std::size_t removedSlots = 0;
    bool walkOutOfOrder = false; // a timer stands at the end that belongs further up
    std::vector<UpdateSlot> updates;
    bool updatesDirty = false; // an update slot is marked for the sweep

    // The node's live timer of that key, and the node's entry it is in.
    std::pair<Timer*, Registry::Entry*> find(const Node* target, const std::string& key) const {
        if (auto* entry = timers.find(target))
            for (const auto& timer : entry->items)
                if (!timer->removed && timer->key == key)
                    return {timer.get(), entry};
        return {nullptr, nullptr};
    }

    void add(Node* target, TimerPtr timer, std::uint64_t armed) {
        Registry::Entry& entry = timers.obtain(target);
        // Appending keeps the walk's order only for the node that is last in it.
        if (entry.slot + 1 != timers.size())
            walkOutOfOrder = true;
        timer->walkSlot = walk.size();
        walk.push_back(
            {target, timer.get(), armed, 0, timer->inDelay ? timer->delay : timer->interval});
        entry.items.push_back(std::move(timer));
    }

    void retire(Timer& timer) {
        timer.removed = true;
        walk[timer.walkSlot].timer = nullptr;
        ++removedSlots;
    }

    // Puts the walk's list in the registry's order and drops the removed slots: after any
    // out-of-order add, and once half the list is removed slots. Never inside a walk.
    void tidyWalk() {
        if (!walkOutOfOrder && 2 * removedSlots <= walk.size())
            return;
        rebuilt.clear();
        for (std::size_t i = 0; i < timers.size(); ++i) {
            const auto& entry = timers[i];
            if (entry.dead)
                continue;
            for (const auto& timer : entry.items) {
                if (timer->removed)
                    continue;
                rebuilt.push_back(walk[timer->walkSlot]);
                timer->walkSlot = rebuilt.size() - 1;
            }
        }
        walk.swap(rebuilt);
        removedSlots = 0;
        walkOutOfOrder = false;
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
        if (!existing->inDelay)
            impl_->walk[existing->walkSlot].due = existing->interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = framesFor(interval);
    timer->delay = framesFor(delay);
    timer->inDelay = timer->delay > 0;
    timer->repeat = repeat;
    const std::uint64_t frame = Director::getInstance()->currentFrame();
    impl_->add(target, std::move(timer), countsThisFrame(target) ? frame : kResting);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    if (auto [timer, entry] = impl_->find(target, key); timer) {
        impl_->retire(*timer);
        impl_->timers.markDirty(*entry);
    }
}

void Scheduler::unscheduleAll(Node* target) {
    if (auto* entry = impl_->timers.find(target)) {
        for (auto& timer : entry->items)
            if (!timer->removed)
                impl_->retire(*timer);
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
        for (auto& timer : entry->items) {
            if (timer->removed)
                continue;
            std::uint64_t& armed = impl_->walk[timer->walkSlot].armed;
            if (!countsThisFrame(target))
                armed = kResting; // resumed off stage, or entered paused
            else
                armed = armed == kResting ? frame : std::max(armed, frame);
        }
    for (UpdateSlot& slot : impl_->updates)
        if (slot.target == target)
            slot.armed = std::max(slot.armed, frame);
}

void Scheduler::halt(const Node* target) {
    if (auto* entry = impl_->timers.find(target))
        for (auto& timer : entry->items)
            if (!timer->removed)
                impl_->walk[timer->walkSlot].armed = kResting;
}

void Scheduler::tick(std::uint64_t frame, float dt) {
    Impl& impl = *impl_;
    impl.timers.beginWalk();
    impl.tidyWalk();

    // Indexed walks: callbacks may append (and the vectors may move), never erase.
    for (std::size_t i = 0; i < impl.updates.size(); ++i) {
        UpdateSlot slot = impl.updates[i];
        if (!slot.target || slot.armed >= frame || !countsThisFrame(slot.target))
            continue;
        slot.target->retain();
        slot.target->update(dt);
        slot.target->release();
    }

    // By index over the dense list: callbacks may append (and the list may move). A removed
    // timer's slot is null, so a node freed by a call is not read again; a slot added during
    // the walk is armed in this frame and passed over, as is one whose node an earlier call
    // paused or took off stage.
    for (std::size_t k = 0; k < impl.walk.size(); ++k) {
        WalkSlot& slot = impl.walk[k];
        if (!slot.timer || slot.armed >= frame)
            continue;
        if (++slot.counted < slot.due)
            continue;
        Timer* timer = slot.timer;
        Node* target = slot.target;
        const float elapsed = static_cast<float>(std::max<std::uint32_t>(slot.counted, 1) * kStep);
        slot.counted = 0;
        timer->inDelay = false;
        slot.due = timer->interval;
        if (timer->repeat != UINT_MAX && timer->calls++ >= timer->repeat) {
            impl.retire(*timer);
            impl.timers.markDirty(*impl.timers.find(target));
        }
        target->retain();
        timer->fn(elapsed);
        target->release(); // may free the node: its destructor removes its timers
    }

    impl.timers.endWalk();
    impl.tidyWalk();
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
    impl_->walk.clear();
    impl_->removedSlots = 0;
    impl_->walkOutOfOrder = false;
    impl_->updates.clear();
    impl_->updatesDirty = false;
}

} // namespace eng
