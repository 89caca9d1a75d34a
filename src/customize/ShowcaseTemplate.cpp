/*
 * Builds the showcase once and hands back the component that drives it. Build lays out a UI rect
 * with the fruit points and arrows and stores their pointers in the CustomizeJuciyNode, while
 * BuildGlass makes the 3D glass on a separate stage and returns its JuceAnimation, which becomes
 * shakerTR. Both the glass and the root rect are left inactive, so nothing shows until they are
 * activated separately.
 */
#include "customize/ShowcaseTemplate.h"

#include <memory>
#include <string>

#include "cocktail/JuceAnimation.h"
#include "content/procedural/ObjectModels.h"
#include "content/templates/ModelNodes.h"
#include "content/templates/OverlayStage.h"
#include "customize/CustomizeJuciyNode.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiBuild.h"

namespace ShowcaseTemplate {

namespace {
// Apart from the blend screen's stage, which stands at x 0.
constexpr Vec3 kStageOrigin{100, 0.7f, -100};
constexpr Vec2 kShowcaseCentre{0, 530};   // from the canvas's centre: above the customise panel
constexpr Vec3 kGlassFoot{0, 180, 0};     // on the stage, canvas units from the centre
constexpr float kGlassScale = 1000;       // the model's 0.6 units become 600 canvas units

// One juice and one glass material per thread, as the engines are.
std::shared_ptr<Material> JuiceMaterial() {
    // Made on the first call in each thread; later showcases on that thread share the same
    // material, so a change to it shows in all of them.
    static thread_local const std::shared_ptr<Material> m = OverlayStage::MakeJuiceMaterial("showcaseJuice");
    return m;
}

std::shared_ptr<Material> GlassMaterial() {
    static thread_local const std::shared_ptr<Material> m = OverlayStage::MakeGlassMaterial("showcaseGlass");
    return m;
}

JuceAnimation& BuildGlass(Scene& scene) {
    Node& stage = OverlayStage::Build(scene, "ShowcaseStage", kStageOrigin);
    Node& holder = scene.CreateNode("showcaseGlass", &stage);
    holder.localPosition = kGlassFoot;
    holder.localScale = Vec3::One() * kGlassScale;
    Node& glass = scene.CreateNode("glass", &holder);
    // The model's parts are looked up by name, so "juice" and "glass" must match names in the
    // cocktail_glass model, and both need a MeshRenderer because the results are used without a
    // null check.
    ModelNodes m(glass, "cocktail_glass", [] { return ObjectModels::CocktailGlass(); });
    auto* juice = m["juice"].GetComponent<MeshRenderer>();
    juice->SetSharedMaterial(JuiceMaterial());
    m["glass"].GetComponent<MeshRenderer>()->SetSharedMaterial(GlassMaterial());
    auto& anim = glass.AddComponent<JuceAnimation>();
    anim.mr = juice;
    // Runs after the model's nodes exist, so that they are under the stage when the layer is set.
    OverlayStage::SetLayerDeep(stage, LayerNames::UI);
    glass.SetActive(false);
    return anim;
}
}  // namespace

CustomizeJuciyNode& Build(Scene& scene, Node& canvas, CustomizeNode* customize) {
    UIRect& root = UiBuild::CreateRect(canvas, "showcase", kShowcaseCentre, {1080, 700});
    CustomizeJuciyNode& s = root.node().AddComponent<CustomizeJuciyNode>();
    for (int k = 0; k < CustomizeJuciyNode::kPoints; ++k) {
        const Vec3 at = CustomizeJuciyNode::kPointPositions[size_t(k)];
        UIRect& point = UiBuild::CreateRect(root.node(), "point" + std::to_string(k), {at.x, at.y}, {160, 160});
        s.pointsTR[size_t(k)] = &point.node();
        // The arrow points from the fruit towards the glass in the middle.
        const float towards = at.x < 0 ? 1.0f : -1.0f;
        // A point at x = -300 puts its arrow at -170, unrotated; one at x = 300 puts it at 170,
        // turned by 180 degrees.
        UIRect& arrow = UiBuild::CreateRect(root.node(), "arrow" + std::to_string(k), {at.x + towards * 130, at.y}, {70, 70});
        arrow.node().SetLocalEulerAngles({0, 0, at.x < 0 ? 0.0f : 180.0f});
        UIImage& img = arrow.node().AddComponent<UIImage>();
        img.sprite = "arrow";
        // Alpha 0 keeps the arrow invisible until its colour is changed through arrowImg.
        img.color = Color(1, 1, 1, 0);
        img.raycastTarget = false;
        s.arrowImg[size_t(k)] = &img;
    }
    s.shakerTR = &BuildGlass(scene);
    s.customizeNode = customize;
    root.node().SetActive(false);
    return s;
}

}  // namespace ShowcaseTemplate
