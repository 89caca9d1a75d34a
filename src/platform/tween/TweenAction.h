#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

// A move-only `void()` callable for completion actions. Callables of up to
// kInlineSize bytes (a lambda capturing `this`, an index and a Weak<> handle
// fits) live inside the object, so setting one allocates nothing; larger
// ones are moved to the heap.
class TweenAction {
public:
    static constexpr size_t kInlineSize = 48;

    TweenAction() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TweenAction>>>
    TweenAction(F&& f) {  // NOLINT: converts from any callable on purpose
        using Fn = std::decay_t<F>;
        if constexpr (kFitsInline<Fn>) {
            ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
            invoke_ = [](void* p) { (*static_cast<Fn*>(p))(); };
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

    void MoveFrom(TweenAction& o) {
        if (!o.invoke_) return;
        o.manage_(Op::Move, storage_, o.storage_);
        invoke_ = o.invoke_;
        manage_ = o.manage_;
        o.invoke_ = nullptr;
        o.manage_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[kInlineSize];
    void (*invoke_)(void*) = nullptr;
    void (*manage_)(Op, void* self, void* from) = nullptr;
};
