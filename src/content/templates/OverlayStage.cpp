/*
 * Builds a small stage with its own camera for drawing 3D things over the UI, and makes the
 * materials of a juice glass shown on it. Build places the camera so that the canvas's height
 * fills its view at the stage's plane, then returns the root for the caller to fill. Contents
 * added afterwards need SetLayerDeep, because the camera draws the UI layer only.
 */
#include "content/templates/OverlayStage.h"

#include <cmath>
#include <string>

#include "cocktail/CanvasViewport.h"
#include "common/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace OverlayStage {

namespace {
constexpr float kCameraFov = 30;
}

// Reaches the nodes that exist at the time of the call; children added later keep their own layer
// until it is called again.
void SetLayerDeep(Node& node, int layer) {
    node.layer = layer;
    for (Node* c : node.children()) SetLayerDeep(*c, layer);
}

Node& Build(Scene& scene, const char* name, Vec3 origin, int depth) {
    Node& camNode = scene.CreateNode(std::string(name) + "Camera");
    // The stage plane at this distance shows exactly the canvas's height.
    const float halfHeight = 0.5f * Canvas::kReferenceHeight * kStageUnit;
    // Half the height divided by the tangent of half the view angle gives the distance. For a
    // canvas 1000 units high, halfHeight is 0.5 and the camera stands 0.5 / tan(15°), about 1.87,
    // in front of the origin.
    camNode.localPosition = origin - Vec3(0, 0, halfHeight / std::tan(kCameraFov * 0.5f * Mathf::Deg2Rad));
    Camera& cam = camNode.AddComponent<Camera>();
    // Clearing depth alone keeps the picture already drawn beneath, while the stage's contents
    // still sort among themselves.
    cam.clearFlags = Camera::ClearFlags::Depth;
    cam.drawOverUi = true;
    cam.cullingMask = 1u << LayerNames::UI;
    cam.fieldOfView = kCameraFov;
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 10;
    cam.depth = float(depth);
    camNode.AddComponent<CanvasViewport>();

    // The camera is not a child of the stage, so the stage's scale leaves it alone; moving the
    // root later would shift the contents out of the framing.
    Node& stage = scene.CreateNode(name);
    stage.localPosition = origin;
    stage.localScale = Vec3::One() * kStageUnit;
    stage.layer = LayerNames::UI;
    return stage;
}

std::shared_ptr<Material> MakeJuiceMaterial(const char* name) {
    auto j = Material::Create(Shader::Juice, name);
    j->SetFloat("_FillAmount", 0);
    return j;
}

std::shared_ptr<Material> MakeGlassMaterial(const char* name) {
    auto g = Material::Create(Shader::Toon, name);
    g->SetColor("_Color", Color(0.85f, 0.95f, 1, 0.35f));
    g->SetColor("_HColor", Color::White());
    g->SetColor("_SColor", Color(0.7f, 0.8f, 0.9f));
    g->SetFloat("_Gloss", 0.9f);
    g->transparent = true;
    return g;
}

}  // namespace OverlayStage
