#pragma once
#include <vector>

#include "core/settings/GameBallSetting.h"
#include "platform/scene/Template.h"

// The level catalogue: level templates by `levelN`, fruit kinds by id, and
// the gem the builder scatters over a level's reward spawn points.
struct LevelsSettings {
    std::vector<Template> levels;  // at least 22 (templates 10 to 21 are the endless pool)
    std::vector<GameBallSetting> balls;
    Template gemPrefab;
};
