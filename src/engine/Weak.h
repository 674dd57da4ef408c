#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pushfold {

// Thrown when code dereferences a weak handle whose target is gone.
class ExpiredHandleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The liveness flag of a node or component. It turns false when the object is
// destroyed (at once, not at the end-of-frame free) or freed. A copied object
// is a new object and gets a fresh flag.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<bool>(true)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() { *token_ = false; }

    void End() { *token_ = false; }
    bool IsAlive() const { return *token_; }
    const std::shared_ptr<bool>& Token() const { return token_; }

private:
    std::shared_ptr<bool> token_;
};

// A weak reference to a Node or Component (anything with GetLifetime()). Use it
// for class-level `self` members and for callbacks that may outlive their
// target: Get() is null once the target is destroyed, and -> throws instead of
// touching freed memory.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* target) : ptr_(target) {
        if (target) {
            token_ = target->GetLifetime().Token();
        }
    }
    template <class U>
    requires std::convertible_to<U*, T*> Weak(const Weak<U>& other)
        : ptr_(other.ptr_), token_(other.token_) {}

    T* Get() const { return token_ && *token_ ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = Get();
        if (!p) {
            throw ExpiredHandleError("the object behind a weak handle has been destroyed");
        }
        return *p;
    }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
    }
    // Same target, whether or not it is still alive.
    bool operator==(const Weak& o) const { return ptr_ == o.ptr_; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U>
    friend class Weak;
    T* ptr_ = nullptr;
    std::shared_ptr<bool> token_;
};

// Weak handles to what a list owns as it is now, so a walk calling user code
// survives that code adding, removing or destroying entries.
template <class T>
std::vector<Weak<T>> WeakSnapshot(const std::vector<std::unique_ptr<T>>& owned) {
    std::vector<Weak<T>> handles;
    handles.reserve(owned.size());
    for (const auto& object : owned) {
        handles.emplace_back(object.get());
    }
    return handles;
}

}  // namespace pushfold
