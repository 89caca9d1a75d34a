#include "content/templates/BlenderStage.h"

#include <cmath>
#include <memory>

#include "cocktail/CanvasViewport.h"
#include "cocktail/JuceAnimation.h"
#include "common/Mathf.h"
#include "content/procedural/ObjectModels.h"
#include "content/templates/CupColliders.h"
#include "content/templates/ModelNodes.h"
#include "content/templates/OverlayStage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"

namespace BlendScreenTemplates {

namespace {
// Behind the course camera, which looks down +z from near the origin. The
// height puts the enlarged blender's foot at world height 0, where the
// blend closes the lid and the base.
constexpr Vec3 kStageOrigin{0, 700 * kStageUnit, -100};

// The jar of the blender model: inner floor at 0.25, inner wall from radius
// 0.1 there to 0.115 at the rim (0.62), axis at z 0.0861.
constexpr float kJarFloor = 0.25f, kJarRim = 0.62f, kJarAxisZ = 0.0861f;
constexpr float kJarTop = 1.5f;  // above the highest thrown ball (24 of one kind)
constexpr float kJarBottomRadius = 0.1f, kJarRimRadius = 0.115f, kJarWall = 0.01f;
// At rest the lid hovers above the open jar and the base sits a little low;
// the blend brings both to the model's origin.
constexpr float kLidLift = 0.3f, kBaseDrop = -0.04f;


// One juice and one glass material per thread, as the engines are.
std::shared_ptr<Material> JuiceMaterial() {
    static thread_local const std::shared_ptr<Material> m = OverlayStage::MakeJuiceMaterial("blenderJuice");
    return m;
}

std::shared_ptr<Material> GlassMaterial() {
    static thread_local const std::shared_ptr<Material> m = OverlayStage::MakeGlassMaterial("blenderGlass");
    return m;
}

// A holder at the blender's origin for a model part, so the part's "closed"
// placement is the holder at the origin.
Node& Holder(Node& blender, Node& part, const char* name, float restHeight) {
    Node& h = blender.scene().CreateNode(name, &blender);
    part.SetParent(&h, false);
    h.localPosition = {0, restHeight, 0};
    return h;
}

}  // namespace

JuceAnimation& BuildBlenderStage(Scene& scene, const LevelsSettings* levels) {
    Node& stage = OverlayStage::Build(scene, "BlenderStage", kStageOrigin, 10);

    Node& blender = scene.CreateNode("blender", &stage);
    blender.localPosition = kBlenderRest;
    blender.localScale = Vec3::One() * kBlenderScale;
    ModelNodes m(blender, "blender", [] { return ObjectModels::Blender(); });
    auto* juiceRenderer = m["juice"].GetComponent<MeshRenderer>();
    juiceRenderer->SetSharedMaterial(JuiceMaterial());
    m["glass"].GetComponent<MeshRenderer>()->SetSharedMaterial(GlassMaterial());

    // The jar's glass and a floor under the blender for a ball that bounces out.
    Node& jar = scene.CreateNode("jarColliders", &blender);
    jar.localPosition = {0, kJarFloor - kJarWall, kJarAxisZ};
    // The wall runs on above the rim, unseen, up to where the thrown balls
    // appear: balls that appear overlapping push each other sideways and
    // would otherwise land on the rim and roll off.
    const float wallHeight = kJarTop - kJarFloor + kJarWall;
    const float topRadius =
        kJarBottomRadius + (kJarRimRadius - kJarBottomRadius) * wallHeight / (kJarRim - kJarFloor + kJarWall);
    AddCupColliders(jar, kJarBottomRadius, topRadius, wallHeight, kJarWall, LayerNames::UI);
    Node& floor = scene.CreateNode("floor", &blender);
    floor.localPosition = {0, -0.01f, kJarAxisZ};
    floor.AddComponent<BoxCollider>().size = {1, 0.02f, 1};

    auto& anim = blender.AddComponent<JuceAnimation>();
    anim.mr = juiceRenderer;
    anim.levelSettings = levels;
    anim.top = &Holder(blender, m["top"], "lid", kLidLift);
    anim.bottom = &Holder(blender, m["bottom"], "base", kBaseDrop);

    OverlayStage::SetLayerDeep(stage, LayerNames::UI);
    blender.SetActive(false);
    return anim;
}

}  // namespace BlendScreenTemplates
