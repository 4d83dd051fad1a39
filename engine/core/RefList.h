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
#include <memory>
#include <stdexcept>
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
        const std::size_t offset = head();
        items_.push_back(object);
        first_ = items_.data() + offset; // the buffer may have moved
    }
    // Removes the first element equal to `object`, if any.
    void removeObject(T* object) {
        T** it = std::find(first_, last(), object);
        if (it == last())
            return;
        assertNotWalked();
        erase(it);
        object->release();
    }
    void removeObjectAtIndex(std::size_t index) {
        assertNotWalked();
        T* object = objectAtIndex(index);
        erase(first_ + index);
        object->release();
    }
    void removeAllObjects() {
        // Release after clearing: an element's destructor may look at the list.
        if (empty())
            return;
        assertNotWalked();
        const std::size_t offset = head();
        std::vector<T*> old;
        old.swap(items_);
        first_ = items_.data();
        for (std::size_t i = offset; i < old.size(); ++i)
            old[i]->release();
    }

    std::size_t count() const { return static_cast<std::size_t>(last() - first_); }
    bool empty() const { return count() == 0; }
    T* objectAtIndex(std::size_t index) const {
        if (index >= count())
            throw std::out_of_range("RefList::objectAtIndex");
        return first_[index];
    }
    bool containsObject(const T* object) const {
        return std::find(static_cast<T* const*>(first_), last(), object) != last();
    }
    // A copy, for walks that may change the list while they run: each entry holds its object
    // alive until the copy goes, even when the walk takes it out of the list and the tree.
    std::vector<RefPtr<T>> snapshot() const { return {static_cast<T* const*>(first_), last()}; }
#ifdef NDEBUG
    using const_iterator = typename std::vector<T*>::const_iterator;
    const_iterator begin() const {
        return items_.begin() + static_cast<std::ptrdiff_t>(head());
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
        return {this, items_.begin() + static_cast<std::ptrdiff_t>(head())};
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

    std::size_t head() const {
        return static_cast<std::size_t>(first_ - items_.data());
    }
    T** last() {
        return std::to_address(items_.end());
    }
    T* const* last() const {
        return std::to_address(items_.end());
    }
    // Closes the gap from the shorter side, keeping the order: a list that loses its oldest
    // entries first, as a list of shots does, moves nothing.
    void erase(T** it) {
        if (it - first_ < last() - it - 1) {
            std::move_backward(first_, it, it + 1);
            ++first_;
            // The unused front is given back once it outgrows the list: each entry moves at
            // most once for every entry that left.
            if (head() > count()) {
                items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head()));
                first_ = items_.data();
            }
        } else {
            items_.erase(items_.begin() + (it - items_.data()));
        }
    }

    // The list is [first_, end of items_); the entries before first_ have left it. first_ is
    // kept as a pointer so that reading an entry costs what it costs in a plain vector.
    std::vector<T*> items_;
    T** first_ = nullptr;
#ifndef NDEBUG
    mutable int walks_ = 0; // iterators alive
#endif
};

} // namespace eng
