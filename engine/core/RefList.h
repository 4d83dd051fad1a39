// RefList<T>: the ordered object list of the game (enemy lists, bullet lists, pickups).
//
// The list is itself a Ref (owners hold it through a RefPtr) and holds one counted reference
// to each element. Being in a list and being on screen are
// separate matters: removing an element from the list never touches the node tree.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace eng {

template <class T> class RefList : public Ref {
public:
    static RefList* create() {
        auto* list = new RefList();
        list->autorelease();
        return list;
    }

    ~RefList() override { removeAllObjects(); }

    void addObject(T* object) {
        object->retain();
        items_.push_back(object);
    }
    // Removes the first element equal to `object`, if any.
    void removeObject(T* object) {
        auto it = std::find(first(), items_.end(), object);
        if (it == items_.end())
            return;
        erase(it);
        object->release();
    }
    void removeObjectAtIndex(std::size_t index) {
        T* object = objectAtIndex(index);
        erase(first() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    void removeAllObjects() {
        // Release after clearing: an element's destructor may look at the list.
        std::vector<T*> old;
        old.swap(items_);
        const std::size_t head = head_;
        head_ = 0;
        for (std::size_t i = head; i < old.size(); ++i)
            old[i]->release();
    }

    std::size_t count() const { return items_.size() - head_; }
    bool empty() const { return count() == 0; }
    T* objectAtIndex(std::size_t index) const { return items_.at(head_ + index); }
    bool containsObject(const T* object) const {
        return std::find(begin(), end(), object) != end();
    }
    // A copy, for walks that may change the list while they run: each entry holds its object
    // alive until the copy goes, even when the walk takes it out of the list and the tree.
    std::vector<RefPtr<T>> snapshot() const { return {begin(), end()}; }
    typename std::vector<T*>::const_iterator begin() const {
        return items_.begin() + static_cast<std::ptrdiff_t>(head_);
    }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    RefList() = default;

    typename std::vector<T*>::iterator first() {
        return items_.begin() + static_cast<std::ptrdiff_t>(head_);
    }
    // Closes the gap from the shorter side, keeping the order: a list that loses its oldest
    // entries first, as a list of shots does, moves nothing.
    void erase(typename std::vector<T*>::iterator it) {
        if (it - first() < items_.end() - it - 1) {
            std::move_backward(first(), it, it + 1);
            ++head_;
            // The unused front is given back once it outgrows the list: each entry moves at
            // most once for every entry that left.
            if (head_ > count()) {
                items_.erase(items_.begin(), first());
                head_ = 0;
            }
        } else {
            items_.erase(it);
        }
    }

    std::vector<T*> items_; // the list is items_[head_, end)
    std::size_t head_ = 0;
};

} // namespace eng
