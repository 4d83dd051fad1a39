// The walks of a collision pass over the levels' lists (bullets, enemies, pickups).
//
// Every walk goes by index and re-reads the count, as the lists change under it; an entry that
// leaves is kept alive by a local reference until the walk is done with it.
// NOTE: by default a removal lets the next entry slip into the removed one's index unseen; it
// waits a frame. The first level's passes rely on that order of events; the third level's
// walks look at the same index again (AfterLeave::SameIndex).
#pragma once

#include "engine/Engine.h"
#include "play/Sounds.h"

#include <cstddef>
#include <vector>

// Where a walk goes on after an entry has left the list.
enum class AfterLeave {
    NextIndex, // the entry that took the removed one's place waits a frame
    SameIndex, // the entry that took its place is looked at now
};

// Stops the node's actions and takes it off the tree.
inline void removeNode(eng::Node* node) {
    node->stopAllActions();
    node->removeFromParentAndCleanup(true);
}

// Each entry whose box meets `box` leaves the list and the tree, then onHit(entry) runs; the
// walk stops at once when onHit() returns true.
template <class T, class OnHit>
void takeHits(eng::RefList<T>* list, const eng::Rect& box, OnHit onHit,
              AfterLeave after = AfterLeave::NextIndex) {
    for (std::size_t j = 0; j < list->count();) {
        eng::RefPtr<T> item = list->objectAtIndex(j);
        if (!item->getBoundingBox().intersectsRect(box)) {
            ++j;
            continue;
        }
        list->removeObject(item);
        removeNode(item);
        if (onHit(*item))
            return;
        if (after == AfterLeave::NextIndex)
            ++j;
    }
}

// A pickup below `goneBelow` (out of sight) goes; one whose box meets `box` sounds and goes
// after onPick(pickup).
template <class T, class OnPick>
void collectProps(eng::RefList<T>* props, const eng::Rect& box, float goneBelow, OnPick onPick) {
    for (std::size_t i = 0; i < props->count(); ++i) {
        eng::RefPtr<T> prop = props->objectAtIndex(i);
        const bool fellOut = prop->getPositionY() < goneBelow;
        if (!fellOut && !prop->getBoundingBox().intersectsRect(box))
            continue;
        if (!fellOut) {
            playSound(sounds::pickup);
            onPick(*prop);
        }
        removeNode(prop);
        props->removeObject(prop);
    }
}

// Each entry for which gone(entry) holds leaves the list, then onGone(entry) runs (the node is
// left to it: it may fly on, or be taken away).
template <class T, class Gone, class OnGone>
void dropWhere(eng::RefList<T>* list, Gone gone, OnGone onGone,
               AfterLeave after = AfterLeave::NextIndex) {
    for (std::size_t i = 0; i < list->count();) {
        eng::RefPtr<T> item = list->objectAtIndex(i);
        if (!gone(*item)) {
            ++i;
            continue;
        }
        list->removeObjectAtIndex(i);
        onGone(*item);
        if (after == AfterLeave::NextIndex)
            ++i;
    }
}

// What became of an entry that a walk offered to its hit.
enum class Offer {
    Left,  // it stays listed: the walk goes on with the next index
    Taken, // it has left the list: the entry that took its index is looked at now
    Ended, // it has left the list, and the walk stops
};

namespace walks {

// The walk of offerHits: meets(i, entry) says whether entry i is offered; gone(i) runs after
// entry i has left the list. An entry is held alive only while it is offered.
template <class T, class Meets, class Hit, class Gone>
void offer(eng::RefList<T>* list, Meets meets, Hit hit, Gone gone) {
    for (std::size_t i = 0; i < list->count();) {
        if (!meets(i, *list->objectAtIndex(i))) {
            ++i;
            continue;
        }
        eng::RefPtr<T> item = list->objectAtIndex(i);
        const Offer what = hit(*item);
        if (what == Offer::Left) {
            ++i;
            continue;
        }
        gone(i);
        if (what == Offer::Ended)
            return;
    }
}

} // namespace walks

// Each entry whose box meets `box` is offered to hit(entry), which may take it (out of the
// list and off the tree) or leave it, and says which.
template <class T, class Hit> void offerHits(eng::RefList<T>* list, const eng::Rect& box, Hit hit) {
    walks::offer(
        list,
        [&](std::size_t, const T& entry) { return entry.getBoundingBox().intersectsRect(box); },
        hit, [](std::size_t) {});
}

// The same for a list whose boxes the pass has taken beforehand, boxes[i] being entry i's (the
// list is walked again for every enemy, and nothing moves meanwhile); a box leaves with its
// entry.
template <class T, class Hit>
void offerHits(eng::RefList<T>* list, std::vector<eng::Rect>& boxes, const eng::Rect& box,
               Hit hit) {
    walks::offer(
        list, [&](std::size_t i, const T&) { return boxes[i].intersectsRect(box); }, hit,
        [&](std::size_t i) { boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i)); });
}
