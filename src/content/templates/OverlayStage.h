#pragma once
#include <memory>

#include "common/Vec3.h"

class Material;
class Node;
class Scene;

// A small 3D stage drawn over the UI by a camera of its own, for 3D things
// that belong to a screen (a cocktail glass, particles). The stage's root
// is scaled so one local unit is one canvas unit measured from the
// canvas's centre, and the camera's view of the root's plane matches the
// reference canvas, so things on the stage are placed in canvas units.
//
// Stages stand far behind the course, each at its own origin: give each
// one an origin well apart from the others (the cameras see the UI layer
// wherever it is in front of them).
namespace OverlayStage {

inline constexpr float kStageUnit = 0.001f;  // world units per canvas unit

// The camera (drawing after cameras of lower `depth`) and the stage's root,
// on the UI layer; put the stage's contents under the root and set their
// layer with SetLayerDeep.
Node& Build(Scene& scene, const char* name, Vec3 origin, int depth = 11);
void SetLayerDeep(Node& node, int layer);

// The materials of a juice glass on a stage: the juice, empty until filled,
// and a see-through glass so the fruits show inside it. Each call makes a
// new material (a stage keeps its own).
std::shared_ptr<Material> MakeJuiceMaterial(const char* name);
std::shared_ptr<Material> MakeGlassMaterial(const char* name);

}  // namespace OverlayStage
