#include "platform/routine/RoutineScheduler.h"

#include "platform/scene/Component.h"

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    RoutineId id = nextId_++;
    // Like engines do, the body runs at once up to its first wait.
    routine.Resume();
    if (routine.Done()) return id;
    routines_.push_back(Entry{id, &owner, Weak<Component>(&owner), std::move(routine)});
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id && !e.stopped) {
            e.stopped = true;
            anyStopped_ = true;
        }
    if (!ticking_) Compact();
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    for (auto& e : routines_)
        if (e.owner == &owner && !e.stopped) {
            e.stopped = true;
            anyStopped_ = true;
        }
    if (!ticking_) Compact();
}

void RoutineScheduler::StopAll() {
    for (auto& e : routines_) e.stopped = true;
    anyStopped_ = true;
    if (!ticking_) Compact();
}

void RoutineScheduler::Tick(double gameTime) {
    ticking_ = true;
    // Index loop: a resumed routine may start new ones (appended, and so
    // possibly reallocating the vector).
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        if (!routines_[i].ownerLife) {
            routines_[i].stopped = true;
            anyStopped_ = true;
            continue;
        }
        if (!routines_[i].routine.ReadyToResume(gameTime)) continue;
        // Move the routine out while it runs so that a push_back from inside
        // cannot move the coroutine's owner under it.
        Routine running = std::move(routines_[i].routine);
        running.Resume();
        routines_[i].routine = std::move(running);
        if (routines_[i].routine.Done()) {
            routines_[i].stopped = true;
            anyStopped_ = true;
        }
    }
    ticking_ = false;
    Compact();
}

void RoutineScheduler::Compact() {
    if (!anyStopped_) return;
    size_t out = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        if (out != i) routines_[out] = std::move(routines_[i]);
        ++out;
    }
    routines_.erase(routines_.begin() + long(out), routines_.end());
    anyStopped_ = false;
}

size_t RoutineScheduler::ActiveCount() const {
    size_t n = 0;
    for (const auto& e : routines_) n += e.stopped ? 0 : 1;
    return n;
}
