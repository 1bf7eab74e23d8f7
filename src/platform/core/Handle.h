#pragma once
// Handles to scene objects and components that read as empty once their target is
// destroyed. Every reference that may outlive its target (static instances, stored
// targets, queued work) is a Handle, never a raw pointer.
#include <memory>

namespace fc {

// Shared by an object or component and every handle to it; cleared on destruction.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target, std::shared_ptr<LifeToken> token) : ptr_(target), token_(std::move(token)) {
        if (!ptr_) token_.reset();
    }
    // Conversion between related types (derived to base, or to an interface).
    template <class U>
    Handle(const Handle<U>& other) : ptr_(other.rawUnchecked()), token_(other.token()) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    T* rawUnchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return token_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

} // namespace fc
