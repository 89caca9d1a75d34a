#pragma once
#include <functional>

#include "common/Color.h"

class Collider;

// What the level objects ask of the rest of the game, wired by the game's
// controllers when the game scene starts (they keep living across scene
// loads, so a hook should reach its target through its `instance`, not
// capture a pointer). Unwired, each answers neutrally. Each thread has its
// own, wired by the game on that thread's engine.
struct LevelObjectHooks {
    // Cocktail controller: balls per level; the finish fills up at this count.
    static thread_local std::function<int()> fruitsPerLevel;
    // Game controller: the current tile ends at the finish.
    static thread_local std::function<bool()> almostFinal;
    // UI controller: credits gems at once and persistently.
    static thread_local std::function<void(int)> addGems;
    // Game: the collider that entered a gem belongs to a ball in flight.
    static thread_local std::function<bool(Collider&)> isBallInFly;
    // Colour manager: colours of the current and the other pads of a spring array.
    static thread_local std::function<Color()> activeColor;
    static thread_local std::function<Color()> unactiveColor;

    static int FruitsPerLevel(int fallback) { return fruitsPerLevel ? fruitsPerLevel() : fallback; }
    static bool AlmostFinal() { return almostFinal && almostFinal(); }
    static void AddGems(int n) {
        if (addGems) addGems(n);
    }
    static bool IsBallInFly(Collider& c) { return isBallInFly && isBallInFly(c); }
    static Color ActiveColor() { return activeColor ? activeColor() : Color::White(); }
    static Color UnactiveColor() { return unactiveColor ? unactiveColor() : Color::White(); }

    // Unwires every hook (tests, scene teardown).
    static void Clear();
};
