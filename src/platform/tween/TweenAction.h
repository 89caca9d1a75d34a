#pragma once
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// A move-only `void()` callable for completion actions. Callables of up to
// kInlineSize bytes (a lambda capturing `this`, an index and a Weak<> handle
// fits) live inside the object, so setting one allocates nothing; larger
// ones are moved to the heap. Trivially copyable ones (captures of
// pointers, references and numbers: nearly every action) are moved as plain
// bytes and need no destruction, so handing one over calls nothing.
class TweenAction {
public:
    static constexpr size_t kInlineSize = 48;

    TweenAction() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenAction>>>
    TweenAction(F&& f) {  // NOLINT: converts from any callable on purpose
        Construct(std::forward<F>(f));
    }
    TweenAction(TweenAction&& o) noexcept { MoveFrom(o); }
    TweenAction& operator=(TweenAction&& o) noexcept {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    TweenAction(const TweenAction&) = delete;
    TweenAction& operator=(const TweenAction&) = delete;
    ~TweenAction() { Reset(); }

    // Replaces the callable with `f`, built in place.
    template <class F>
    void Emplace(F&& f) {
        Reset();
        Construct(std::forward<F>(f));
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    void operator()() { invoke_(storage_); }
    void Reset() {
        if (manage_) manage_(Op::Destroy, storage_, nullptr);
        invoke_ = nullptr;
        manage_ = nullptr;
    }

private:
    enum class Op { Move, Destroy };
    template <class Fn>
    static constexpr bool kFitsInline = sizeof(Fn) <= kInlineSize && alignof(Fn) <= alignof(std::max_align_t) &&
                                        std::is_nothrow_move_constructible_v<Fn>;
    template <class Fn>
    static constexpr bool kPlainBytes = kFitsInline<Fn> && std::is_trivially_copyable_v<Fn>;

    // Expects an empty object.
    template <class F>
    void Construct(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (kFitsInline<Fn>) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
            invoke_ = [](void* p) { (*static_cast<Fn*>(p))(); };
            if constexpr (!kPlainBytes<Fn>)
                manage_ = [](Op op, void* self, void* from) {
                    if (op == Op::Move) ::new (self) Fn(std::move(*static_cast<Fn*>(from)));
                    static_cast<Fn*>(op == Op::Move ? from : self)->~Fn();
                };
        } else {
            *reinterpret_cast<Fn**>(storage_) = new Fn(std::forward<F>(f));
            invoke_ = [](void* p) { (**static_cast<Fn**>(p))(); };
            manage_ = [](Op op, void* self, void* from) {
                if (op == Op::Move)
                    *static_cast<Fn**>(self) = *static_cast<Fn**>(from);
                else
                    delete *static_cast<Fn**>(self);
            };
        }
    }

    void MoveFrom(TweenAction& o) {
        if (!o.invoke_) return;
        if (o.manage_)
            o.manage_(Op::Move, storage_, o.storage_);
        else
            std::memcpy(storage_, o.storage_, kInlineSize);
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineSize];
    void (*invoke_)(void*) = nullptr;
    void (*manage_)(Op, void* self, void* from) = nullptr;
};
