#pragma once
#include <cstdint>
#include <memory>

// Shared "is it still alive" flag. Every node and component owns one; weak
// handles keep it, so a handle to a destroyed object reads as empty instead of
// dangling.
struct LifeToken {
    bool alive = true;

    // Tokens marked dead on this thread so far. A system holding many tokens
    // reads them only after this has changed, instead of one cache miss per
    // token per frame.
    static uint64_t& DeathCount() {
        static thread_local uint64_t count = 0;
        return count;
    }
    void Kill() {
        if (!alive) return;
        alive = false;
        ++DeathCount();
    }
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->Kill(); }

    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }

protected:
    void MarkDead() { life_->Kill(); }

private:
    std::shared_ptr<LifeToken> life_;
};

// A reference that may outlive its target. Get() is null once the target is
// destroyed (at the end of the frame in which Destroy was called).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) : ptr_(target), life_(target ? target->Life() : nullptr) {}  // NOLINT: implicit on purpose

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};
