/*
 * Builds balls in two steps: a shell with all nodes and components, then a look put on it.
 * BuildShell stores in GameBall the pointers that Dress works through, so a shell must exist
 * before it is dressed. Make chooses between the full build and dressing alone, which lets pooled
 * shells be reused. Meshes and materials come from a cache keyed by model name, so balls of one
 * kind share them.
 */
#include "core/BallTemplate.h"

#include <map>
#include <memory>

#include "content/procedural/BallKinds.h"
#include "content/procedural/ProceduralModel.h"
#include "core/GameBall.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace {
struct KindAssets {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
};

// Splits at the first slash, so "fruit/a/b" gives the set "fruit" and the kind "a/b". The outputs
// may already be written when it returns false, so use them only after a true result.
bool SplitModel(const std::string& model, bool& fruit, std::string& kind) {
    const auto slash = model.find('/');
    if (slash == std::string::npos) return false;
    const std::string set = model.substr(0, slash);
    kind = model.substr(slash + 1);
    if (set == "fruit") fruit = true;
    else if (set == "primitive") fruit = false;
    else return false;
    return fruit ? BallKinds::FindFruit(kind) != nullptr : BallKinds::FindPrimitive(kind) != nullptr;
}

// One flattened mesh (unit diameter) and one material per kind, made once.
const KindAssets& Assets(const std::string& model) {
    // Each thread has its own cache, so no lock is needed. References into a std::map stay valid
    // as entries are added, which is why the result can be returned by reference.
    static thread_local std::map<std::string, KindAssets> cache;
    auto it = cache.find(model);
    if (it != cache.end()) return it->second;
    bool fruit = true;
    std::string kind;
    // The result is not looked at here: callers must pass a name that IsKnownModel accepts.
    SplitModel(model, fruit, kind);
    ProceduralModel m = fruit ? BallKinds::BuildFruit(kind) : BallKinds::BuildPrimitive(kind);
    KindAssets a;
    a.mesh = Mesh::Create(m.Flatten(), model);
    a.material = Material::Create(Shader::Toon, model);
    a.material->SetColor("_Color", Color::White());
    a.material->SetFloat("_Gloss", 0.5f);
    return cache[model] = std::move(a);
}
}  // namespace

namespace BallTemplate {

bool IsKnownModel(const std::string& model) {
    bool fruit = true;
    std::string kind;
    return SplitModel(model, fruit, kind);
}

void BuildShell(Node& root) {
    // Room for any look's name and gradients, so that dressing a pooled
    // shell allocates nothing.
    constexpr size_t kNameRoom = 32, kGradientKeys = 8;
    root.name.reserve(kNameRoom);
    root.AddComponent<SphereCollider>();
    auto& rb = root.AddComponent<Rigidbody>();
    rb.drag = 0.5f;

    Node& model = root.scene().CreateNode("model", &root);
    // The renderer starts without mesh or material and gets both from Dress. It has a child node
    // of its own so that scaling the picture leaves the root's collider unscaled.
    auto& mr = model.AddComponent<MeshRenderer>(nullptr, nullptr);

    auto& trail = root.AddComponent<TrailRenderer>();
    trail.time = 0.2f;
    trail.endWidth = 0;
    trail.colorGradient.colorKeys.reserve(kGradientKeys);
    trail.colorGradient.alphaKeys.reserve(kGradientKeys);

    auto& ball = root.AddComponent<GameBall>();
    ball.ballGradient.colorKeys.reserve(kGradientKeys);
    ball.ballGradient.alphaKeys.reserve(kGradientKeys);
    ball.rb = &rb;
    ball.meshRenderer = &mr;
    ball.trail = &trail;
}

void Dress(Node& root, const BallLook& look) {
    const KindAssets& assets = Assets(look.model);
    GameBall& ball = *root.GetComponent<GameBall>();
    root.name = look.model;
    root.GetComponent<SphereCollider>()->radius = look.radius;

    // The mesh has a diameter of 1, so a radius of 0.03 needs a scale of 0.06 to match the
    // collider set above.
    ball.meshRenderer->node().localScale = Vec3::One() * (2 * look.radius);
    ball.meshRenderer->mesh = assets.mesh;
    ball.meshRenderer->SetSharedMaterial(assets.material);

    TrailRenderer& trail = *ball.trail;
    trail.startWidth = look.radius * 0.8f;
    trail.colorGradient = look.gradient;
    // Must follow the copy of the gradient, which would overwrite it. The trail fades from 0.8 to
    // 0 along its length, while `ballGradient` below keeps the look's own alpha.
    trail.colorGradient.alphaKeys = {{0.8f, 0}, {0, 1}};

    ball.radius = look.radius;
    ball.ballGradient = look.gradient;
    ball.mesh = assets.mesh;
}

void Build(Node& root, const BallLook& look) {
    BuildShell(root);
    Dress(root, look);
}

Template Make(const BallLook& look) {
    return {look.model, [look](Node& root) {
                // A GameBall on the root marks a finished shell; building again would add every
                // component a second time.
                if (root.GetComponent<GameBall>()) Dress(root, look);
                else Build(root, look);
            }};
}

}  // namespace BallTemplate
