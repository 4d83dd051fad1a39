// TargetRegistry: what each node has running (its timers, its actions), for the scheduler and
// the action manager.
//
// Per node an Entry lists its items in the order they were added; entries stand in the order
// nodes first added anything. While a walk is on (beginWalk .. endWalk) no entry is freed and
// items only get appended, so a walk by index that re-reads the sizes stays valid through any
// callback: a gone item is only marked (the isGone test tells), a gone node's entry only marked
// dead (its owner may also empty its list at once, which such a walk just sees end), and the
// marks are swept when the walk ends, or at once outside a walk (dead entries outside a walk
// wait for the start of the next one); a sweep looks only at the entries marked since the last.
// Entries are owned here; targets are not retained.
#pragma once

#include "engine/core/InlineList.h"
#include "engine/core/Pool.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng {

// A node whose timers and actions count this frame: on stage and not paused.
inline bool countsThisFrame(const Node* node) {
    return node->isRunning() && !node->isPaused();
}

template <class Item, bool (*isGone)(const Item&)> class TargetRegistry {
public:
    // Entries come from the pool, so that a walk finds them close together. A node's first
    // item stands in its entry, in the line the walk reads for the node: most run one action
    // and one timer. (Room for two made the entry a whole line and the step slower.)
    struct Entry : pool::Allocated {
        Node* target = nullptr;
        InlineList<Item, 1> items;
        bool dead = false;    // the node has nothing left or is gone; swept after the walk
        bool marked = false;  // listed for the next sweep
        std::size_t slot = 0; // its index in the order

        // Its items count this frame: checked per item, as an earlier call may have paused or
        // removed the node.
        bool counts() const { return !dead && countsThisFrame(target); }
    };

    TargetRegistry() { tombstone_.dead = true; }
    ~TargetRegistry() { freeEntries(); }
    TargetRegistry(const TargetRegistry&) = delete;
    TargetRegistry& operator=(const TargetRegistry&) = delete;

    Entry* find(const Node* target) const {
        auto it = byTarget_.find(target);
        return it == byTarget_.end() ? nullptr : it->second;
    }

    // The node's entry, made at the end of the order on first use.
    Entry& obtain(Node* target) {
        Entry*& entry = byTarget_[target];
        if (!entry) {
            entry = new Entry();
            entry->target = target;
            entry->slot = order_.size();
            order_.push_back(entry);
        }
        return *entry;
    }

    // The entries in first-use order, dead ones included (swept ones stand as a dead
    // tombstone until the order is closed up). Walk by index and re-read size(): a callback
    // may append.
    std::size_t size() const { return order_.size(); }
    Entry& operator[](std::size_t i) const { return *order_[i]; }

    // Asks the caches for what a walk at entry i will read a few entries on: the entry, then
    // its node and list, then its first item, then what `inner(item)` names inside it, each
    // stage from what the one before brought in. Once there are thousands of entries they
    // stand in memory that the caches no longer hold, and each hop would wait on it.
    template <class Inner> void prefetchAhead(std::size_t i, Inner inner) const {
        const std::size_t n = order_.size();
        if (i + 16 < n)
            __builtin_prefetch(order_[i + 16]);
        if (i + 8 < n) {
            const Entry& entry = *order_[i + 8];
            __builtin_prefetch(entry.target);
            __builtin_prefetch(entry.items.data()); // the entry itself, unless it has more
        }
        if (i + 4 < n && !order_[i + 4]->items.empty())
            __builtin_prefetch(std::to_address(order_[i + 4]->items.front()));
        if (i + 2 < n && !order_[i + 2]->items.empty())
            inner(order_[i + 2]->items.front());
    }

    // Something of the entry was marked gone: swept now unless a walk is on.
    void markDirty(Entry& entry) {
        mark(entry);
        if (!walking_)
            sweep();
    }

    // The node is done with: its entry goes at the next sweep; a later add makes a new one.
    // Outside a walk its items are let go of at once; the empty entry waits for the sweep at
    // the start of the next walk, so that taking many nodes off costs one pass, not one each.
    void kill(Entry& entry) {
        if (!entry.dead) {
            entry.dead = true;
            byTarget_.erase(entry.target);
        }
        mark(entry);
        if (!walking_) {
            // Moved out first: an item's destructor may reach this registry again.
            auto items = std::move(entry.items);
            entry.items.clear();
        }
    }

    void beginWalk() {
        if (dirty_)
            sweep();
        walking_ = true;
    }
    void endWalk() {
        walking_ = false;
        if (dirty_)
            sweep();
    }
    bool walking() const { return walking_; }

    // Forgets every entry; the owner has let go of the items first. Never inside a walk.
    void clear() {
        freeEntries();
        order_.clear();
        tombstones_ = 0;
        byTarget_.clear();
        marked_.clear();
        dirty_ = false;
    }

private:
    void mark(Entry& entry) {
        dirty_ = true;
        if (!entry.marked) {
            entry.marked = true;
            marked_.push_back(&entry);
        }
    }

    // Only the marked entries are looked at: a frame in which a few shots of thousands leave
    // costs those few, not a visit to every entry's memory.
    void sweep() {
        dirty_ = false;
        // Taken over first: an item's destructor may mark again, for the next sweep.
        sweeping_.swap(marked_);
        for (Entry* entry : sweeping_) {
            entry->marked = false;
            auto& items = entry->items;
            items.erase(std::remove_if(items.begin(), items.end(), isGone), items.end());
            if (items.empty() && !entry->dead) {
                entry->dead = true;
                byTarget_.erase(entry->target);
            }
        }
        std::erase_if(sweeping_, [](const Entry* entry) { return !entry->dead; });
        // A gone entry leaves a tombstone in its place, so that the entries that stay are not
        // read; the order is closed up once half of it is tombstones (every entry then moves
        // at most once for each that left), keeping it, with no buffer: sweeps run in quiet
        // frames.
        for (Entry* entry : sweeping_) {
            order_[entry->slot] = &tombstone_;
            delete entry;
        }
        tombstones_ += sweeping_.size();
        sweeping_.clear();
        if (2 * tombstones_ > order_.size()) {
            std::erase(order_, &tombstone_);
            for (std::size_t i = 0; i < order_.size(); ++i)
                order_[i]->slot = i;
            tombstones_ = 0;
        }
    }

    void freeEntries() {
        for (Entry* entry : order_)
            if (entry != &tombstone_)
                delete entry;
    }

    std::vector<Entry*> order_; // owned, but for the tombstones
    Entry tombstone_;           // dead, with no items: what a swept entry's place shows
    std::size_t tombstones_ = 0;
    std::unordered_map<const Node*, Entry*> byTarget_; // live entries only
    // Entries with something gone, for the next sweep; the list the sweep works through. Both
    // keep their room, so that a sweep allocates nothing.
    std::vector<Entry*> marked_, sweeping_;
    bool walking_ = false;
    bool dirty_ = false; // something is marked for the sweep
};

} // namespace eng
