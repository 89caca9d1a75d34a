#pragma once
#include "common/Vec3.h"

class JuceAnimation;
class Scene;
struct LevelsSettings;

// The blend screen's blender on a 3D stage of its own, seen by an overlay
// camera that draws over the UI (the slots are in GameOverPanel.h).
//
// The stage lies far behind the course camera, where the course never meets
// it. Its root is scaled so that one stage unit is one canvas unit, measured
// from the canvas's centre (the camera's view of the stage plane matches the
// reference canvas), so the blender's placement, its enlargement and its
// shake are written in canvas units, while physics sees the blender at about
// the size of a course basket: the fruit balls drop, bounce and settle in
// its jar as they do in a basket.
namespace BlendScreenTemplates {

inline constexpr float kStageUnit = 0.001f;  // world units per stage (canvas) unit
// Where the blender stands on the stage until the finished cocktail is
// enlarged (to local height -700, scale 2400).
inline constexpr Vec3 kBlenderRest{0, -500, 0};
inline constexpr float kBlenderScale = 800;

// The stage, the overlay camera and the blender with its JuceAnimation, its
// jar's colliders and a floor, all on the UI layer. The blender starts
// hidden; the blend screen shows it. `levels` gives the ball templates and
// must outlive the scene.
JuceAnimation& BuildBlenderStage(Scene& scene, const LevelsSettings* levels);

}  // namespace BlendScreenTemplates
