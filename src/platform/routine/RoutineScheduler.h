#pragma once
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Object.h"

class Component;

// The routines of one scene, resumed once per frame after the per-frame hooks.
class RoutineScheduler {
public:
    RoutineScheduler() { routines_.reserve(64); }

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Component& owner);
    void StopAll();
    // Resumes every routine whose wait is over. Routines started during the
    // tick wait for the next one.
    void Tick(double gameTime);
    size_t ActiveCount() const;

private:
    struct Entry {
        RoutineId id;
        const Component* owner;
        Weak<Component> ownerLife;
        Routine routine;
        bool stopped = false;
    };
    void Compact();

    std::vector<Entry> routines_;
    RoutineId nextId_ = 1;
    bool ticking_ = false;
    bool anyStopped_ = false;
};
