#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/routine/CoroutineShim.h"

using RoutineId = uint32_t;

// What a routine can wait for. Game time is the engine's scaled clock.
struct WaitSeconds {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;  // tested once per frame
};
struct NextFrame {};

// A waiting routine: a coroutine returning Routine that co_awaits the waits
// above. Start one with Component::StartRoutine.
class Routine {
public:
    enum class Wait { None, Seconds, Until, Frame };

    struct promise_type {
        Wait wait = Wait::None;
        double resumeAt = 0;
        long long suspendFrame = 0;  // a wait never ends in the frame it began
        std::function<bool()> condition;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(WaitSeconds w);
        coro::suspend_always await_transform(WaitUntil w);
        coro::suspend_always await_transform(NextFrame);
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    // True when the routine's current wait is over (time reached, condition
    // true, or a frame has passed). Never in the frame the wait began, so
    // NextFrame and WaitSeconds{0} always give up the rest of this frame.
    bool ReadyToResume(double gameTime) const;
    // Runs to the next wait or the end; rethrows an exception the body threw.
    void Resume();

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};
