#include "core/settings/LevelObjectHooks.h"

std::function<int()> LevelObjectHooks::fruitsPerLevel;
std::function<bool()> LevelObjectHooks::almostFinal;
std::function<void(int)> LevelObjectHooks::addGems;
std::function<bool(Collider&)> LevelObjectHooks::isBallInFly;
std::function<Color()> LevelObjectHooks::activeColor;
std::function<Color()> LevelObjectHooks::unactiveColor;

void LevelObjectHooks::Clear() {
    fruitsPerLevel = nullptr;
    almostFinal = nullptr;
    addGems = nullptr;
    isBallInFly = nullptr;
    activeColor = nullptr;
    unactiveColor = nullptr;
}
