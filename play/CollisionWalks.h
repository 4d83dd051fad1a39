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

// Each entry whose box meets `box` is offered to hit(entry), which may take it (out of the
// list and off the tree) or leave it, and says which.
template <class T, class Hit> void offerHits(eng::RefList<T>* list, const eng::Rect& box, Hit hit) {
    for (std::size_t i = 0; i < list->count();) {
        eng::RefPtr<T> item = list->objectAtIndex(i);
        if (!item->getBoundingBox().intersectsRect(box)) {
            ++i;
            continue;
        }
        switch (hit(*item)) {
        case Offer::Left:
            ++i;
            break;
        case Offer::Taken:
            break;
        case Offer::Ended:
            return;
        }
    }
}
