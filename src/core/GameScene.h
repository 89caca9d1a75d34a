#pragma once
#include "common/Vec3.h"

class GameContent;
class Scene;

// Build index of the game scene.
inline constexpr int kGameSceneIndex = 1;

struct GameSceneOptions {
    int levelFixed = -1;  // when 0 or more, the level builder always builds this template
    int previewLines = 6;  // at least the legs of the longest tile
    int textSlots = 8;     // "+1" texts
};

// The play view of the camera rig: the rig sits on the tile's start basket,
// pitched down; the camera looks `lookAhead` forward and `lookUp` up from
// the basket from `distance` away, so the whole tile fills a portrait
// screen.
struct CameraView {
    float pitch = 51;
    float distance = 2.0f;
    float lookAhead = 0.8f;
    float lookUp = 0.2f;

    Vec3 Rotation() const { return {pitch, 0, 0}; }
    // The camera's local position under the rig for this view.
    Vec3 CameraOffset() const;
};

// The game scene, assembled from content: camera rig, game controller,
// level builder, cocktail controller, colour manager, the preview arcs,
// particle effects, the "+1" text pool and the UI. Each level loads it anew.
void BuildGameScene(Scene& scene, GameContent& content, const GameSceneOptions& options = {});

// Which layers meet: flying balls only spikes, obstacles and gem triggers;
// resting balls each other and the cups.
void SetupCollisionMatrix();
