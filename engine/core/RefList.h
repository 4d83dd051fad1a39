// RefList<T>: the ordered object list of the game (enemy lists, bullet lists, pickups).
//
// The list is itself a Ref (owners hold it through a RefPtr) and holds one counted reference
// to each element. Being in a list and being on screen are
// separate matters: removing an element from the list never touches the node tree.
//
// A walk over the list itself (begin/end, a range-for) must not change it: adding or removing
// moves the elements under the walk. Debug builds count the walks under way and assert on such
// a change; a walk that changes the list walks a snapshot().
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <iterator>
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
        assertNotWalked();
        object->retain();
        items_.push_back(object);
    }
    // Removes the first element equal to `object`, if any.
    void removeObject(T* object) {
        auto it = std::find(items_.begin(), items_.end(), object);
        if (it == items_.end())
            return;
        assertNotWalked();
        items_.erase(it);
        object->release();
    }
    void removeObjectAtIndex(std::size_t index) {
        assertNotWalked();
        T* object = items_.at(index);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    void removeAllObjects() {
        // Release after clearing: an element's destructor may look at the list.
        if (items_.empty())
            return;
        assertNotWalked();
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
#ifdef NDEBUG
    using const_iterator = typename std::vector<T*>::const_iterator;
    const_iterator begin() const {
        return items_.begin();
    }
    const_iterator end() const {
        return items_.end();
    }
#else
    // While any iterator of the list lives, a walk is under way.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        const_iterator(const RefList* list, typename std::vector<T*>::const_iterator at)
            : list_(list), at_(at) {
            ++list_->walks_;
        }
        const_iterator(const const_iterator& other) : const_iterator(other.list_, other.at_) {}
        const_iterator& operator=(const const_iterator& other) {
            ++other.list_->walks_;
            --list_->walks_;
            list_ = other.list_;
            at_ = other.at_;
            return *this;
        }
        ~const_iterator() { --list_->walks_; }

        reference operator*() const { return *at_; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const RefList* list_;
        typename std::vector<T*>::const_iterator at_;
    };
    const_iterator begin() const {
        return {this, items_.begin()};
    }
    const_iterator end() const {
        return {this, items_.end()};
    }
#endif

private:
    RefList() = default;
    void assertNotWalked() const {
#ifndef NDEBUG
        assert(walks_ == 0 && "RefList changed during a walk over it; walk a snapshot()");
#endif
    }

    std::vector<T*> items_;
#ifndef NDEBUG
    mutable int walks_ = 0; // iterators alive
#endif
};

} // namespace eng
