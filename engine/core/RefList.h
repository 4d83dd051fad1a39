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
        auto it = std::find(items_.begin(), items_.end(), object);
        if (it == items_.end())
            return;
        items_.erase(it);
        object->release();
    }
    void removeObjectAtIndex(std::size_t index) {
        T* object = items_.at(index);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    void removeAllObjects() {
        // Release after clearing: an element's destructor may look at the list.
        std::vector<T*> old;
        old.swap(items_);
        for (T* object : old)
            object->release();
    }

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T* objectAtIndex(std::size_t index) const { return items_.at(index); }
    bool containsObject(const T* object) const {
        return std::find(items_.begin(), items_.end(), object) != items_.end();
    }
    // A copy, for walks that may change the list while they run: each entry holds its object
    // alive until the copy goes, even when the walk takes it out of the list and the tree.
    std::vector<RefPtr<T>> snapshot() const { return {items_.begin(), items_.end()}; }
    typename std::vector<T*>::const_iterator begin() const { return items_.begin(); }
    typename std::vector<T*>::const_iterator end() const { return items_.end(); }

private:
    RefList() = default;
    std::vector<T*> items_;
};

} // namespace eng
