/*
 * Records what a coroutine waits for and decides when it may go on. Each co_await stores its wait
 * and the current frame in the promise and suspends; the caller polls ReadyToResume and then calls
 * Resume, which runs the body to its next wait.
 */
#include "platform/routine/Routine.h"

#include "platform/time/Time.h"

coro::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    wait = Wait::Seconds;
    resumeAt = Time::timeAsDouble() + double(w.seconds);
    suspendFrame = Time::frameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    condition = std::move(w.condition);
    suspendFrame = Time::frameCount();
    return {};
}

coro::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    suspendFrame = Time::frameCount();
    return {};
}

bool Routine::ReadyToResume(double gameTime) const {
    if (Done()) return false;
    const promise_type& p = handle_.promise();
    // A wait begun in frame 10 is first tested in frame 11.
    if (p.wait != Wait::None && Time::frameCount() <= p.suspendFrame) return false;
    switch (p.wait) {
        case Wait::Seconds: return gameTime >= p.resumeAt;
        case Wait::Until: return !p.condition || p.condition();
        case Wait::Frame:
        case Wait::None: return true;
    }
    return true;
}

void Routine::Resume() {
    if (Done()) return;
    handle_.promise().wait = Wait::None;
    handle_.resume();
    // Taken out of the promise as it is thrown, so it surfaces once.
    if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, nullptr));
}
