/*
 * Holds each thread's hooks, which start out empty, so the header's callers use their fallbacks
 * until something is assigned.
 */
#include "core/settings/LevelObjectHooks.h"

thread_local std::function<int()> LevelObjectHooks::fruitsPerLevel;
thread_local std::function<bool()> LevelObjectHooks::almostFinal;
thread_local std::function<void(int)> LevelObjectHooks::addGems;
thread_local std::function<bool(Collider&)> LevelObjectHooks::isBallInFly;
thread_local std::function<Color()> LevelObjectHooks::activeColor;
thread_local std::function<Color()> LevelObjectHooks::unactiveColor;

// Affects the calling thread's hooks only; a newly added hook needs its own reset here.
void LevelObjectHooks::Clear() {
    fruitsPerLevel = nullptr;
    almostFinal = nullptr;
    addGems = nullptr;
    isBallInFly = nullptr;
    activeColor = nullptr;
    unactiveColor = nullptr;
}
