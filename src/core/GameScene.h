#pragma once
#include "common/Vec3.h"
#include "core/settings/GameSettings.h"

class GameContent;
class Scene;

struct GameSceneOptions {
    int levelFixed = -1;  // when 0 or more, the level builder always builds this template
    int previewLines = 6;  // at least the legs of the longest tile
    int textSlots = 8;     // "+1" texts
    bool debugMenu = false;  // the developer panel over the game (desktop --debug, browser ?debug=1)
};

// The game scene, assembled from content: camera rig, game controller,
// level builder, cocktail controller, colour manager, the preview arcs,
// particle effects, the "+1" text pool and the UI. Each level loads it anew.
void BuildGameScene(Scene& scene, GameContent& content, const GameSceneOptions& options = {});

// Which layers meet: flying balls only spikes, obstacles and gem triggers;
// resting balls each other and the cups.
void SetupCollisionMatrix();
