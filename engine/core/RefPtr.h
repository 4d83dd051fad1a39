// RefPtr<T>: a field that holds one counted reference to a Ref object (or null).
#pragma once

#include <utility>

namespace eng {

template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) { // NOLINT: implicit on purpose, like a raw pointer
        if (ptr_)
            ptr_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* object) {
        if (object)
            object->retain();
        reset();
        ptr_ = object;
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.ptr_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            reset();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }

    void reset() {
        if (T* old = std::exchange(ptr_, nullptr))
            old->release();
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; } // NOLINT: reads like the raw pointer it replaces

private:
    T* ptr_ = nullptr;
};

} // namespace eng
