#pragma once
#include <cstdint>

#include "common/Vec2.h"
#include "common/Vec3.h"

// The engine's random generator. Seeded from the clock at engine start unless
// a seed is given (tests and replays pass --seed).
struct Random {
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);   // max is never returned; empty range gives min
    static float Range(float minInclusive, float maxInclusive);
    static float value();                                   // [0, 1], both ends inclusive
    static Vec2 insideUnitCircle();
    static Vec3 onUnitSphere();
    static Vec3 insideUnitSphere();
};
