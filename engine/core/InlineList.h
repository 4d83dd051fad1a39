// InlineList: a list with room for its first few items inside itself, for the per-node lists
// that a frame's walk reads by the thousand. Most nodes run one action or one timer: theirs
// then sits in the same cache line as whatever holds the list, not in a buffer of its own.
// Past the inline room the items move to a buffer from the pool, growing as a vector does.
//
// Only what the engine's lists need: appending, erasing a range, moving the whole list. The
// items are moved, never copied.
#pragma once

#include "engine/core/Pool.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace eng {

template <class T, std::size_t N> class InlineList {
    static_assert(N > 0, "an inline list has room for at least one item");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    InlineList() = default;
    ~InlineList() {
        clear();
        freeBuffer();
    }
    InlineList(InlineList&& other) noexcept { takeFrom(other); }
    InlineList& operator=(InlineList&& other) noexcept {
        if (this != &other) {
            clear();
            freeBuffer();
            takeFrom(other);
        }
        return *this;
    }
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;

    void swap(InlineList& other) noexcept {
        InlineList held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }

    // By value: the item may be one of this list's, which a growth would move.
    void push_back(T item) {
        if (size_ == capacity_)
            grow();
        ::new (static_cast<void*>(data_ + size_)) T(std::move(item));
        ++size_;
    }

    T* erase(T* first, T* last) {
        if (first == last)
            return first;
        T* kept = std::move(last, end(), first);
        destroyFrom(kept);
        return first;
    }
    T* erase(T* at) { return erase(at, at + 1); }

    // Keeps the buffer, if there is one.
    void clear() { destroyFrom(data_); }

private:
    T* room() { return std::launder(reinterpret_cast<T*>(room_)); }
    bool inRoom() const { return capacity_ == N; }

    void destroyFrom(T* from) {
        for (T* item = from; item != end(); ++item)
            item->~T();
        size_ = static_cast<std::uint32_t>(from - data_);
    }

    // Moves the items of `other` (left empty, with its inline room) here; this list holds none.
    void takeFrom(InlineList& other) noexcept {
        if (other.inRoom()) {
            data_ = room();
            capacity_ = N;
            for (std::uint32_t i = 0; i < other.size_; ++i)
                ::new (static_cast<void*>(data_ + i)) T(std::move(other.data_[i]));
            size_ = other.size_;
            other.clear();
        } else {
            data_ = other.data_;
            size_ = other.size_;
            capacity_ = other.capacity_;
            other.data_ = other.room();
            other.size_ = 0;
            other.capacity_ = N;
        }
    }

    void grow() {
        const std::uint32_t capacity = 2 * capacity_;
        T* buffer = static_cast<T*>(pool::allocate(capacity * sizeof(T)));
        for (std::uint32_t i = 0; i < size_; ++i) {
            ::new (static_cast<void*>(buffer + i)) T(std::move(data_[i]));
            data_[i].~T();
        }
        freeBuffer();
        data_ = buffer;
        capacity_ = capacity;
    }

    void freeBuffer() {
        if (!inRoom())
            pool::deallocate(data_, capacity_ * sizeof(T));
        data_ = room();
        capacity_ = N;
    }

    T* data_ = room();
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    alignas(T) unsigned char room_[N * sizeof(T)];
};

} // namespace eng
