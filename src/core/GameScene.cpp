#include "core/GameScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "cocktail/CoctailController.h"
#include "common/Mathf.h"
#include "common/Quat.h"
#include "core/CameraController.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/settings/Layers.h"
#include "core/LevelBuilder.h"
#include "core/settings/PrefKeys.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "theme/ColorManager.h"
#include "ui/GameHud.h"

Vec3 CameraView::CameraOffset() const {
    // The camera's axes in the world, for the rig's angles.
    const Quat rig = Quat::Euler(Rotation());
    const Vec3 f = rig * Vec3::Forward();
    const Vec3 u = rig * Vec3::Up();
    const Vec3 r = rig * Vec3::Right();
    const float tanY = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanX = tanY * aspect;
    // Relative to the rig: the start basket's rim point nearest the camera and
    // the last basket's farthest one.
    const float reach = basketRadius + margin;
    const Vec3 towardCamera = Vec3(-f.x, 0, -f.z).Normalized() * reach;
    const Vec3 start(0, 0, 0);
    const Vec3 end(0, tileRise, tileLength);
    const Vec3 nearRim = start + towardCamera;
    const Vec3 farRim = end - towardCamera + Vec3(0, basketHeight, 0);
    // A point p shows at viewport height v when (u - k f) . (p - c) = 0 with
    // k = (2v - 1) tan(fov / 2), and across likewise with r. Three such planes
    // fix the camera's place c (Cramer's rule).
    auto place = [&](float startX) {
        const Vec3 a0 = u - f * ((2 * bottom - 1) * tanY);
        const Vec3 a1 = u - f * ((2 * top - 1) * tanY);
        const Vec3 a2 = r - f * ((2 * startX - 1) * tanX);
        const float b0 = Vec3::Dot(a0, nearRim);
        const float b1 = Vec3::Dot(a1, farRim);
        const float b2 = Vec3::Dot(a2, start);
        const float det = Vec3::Dot(a0, Vec3::Cross(a1, a2));
        return (Vec3::Cross(a1, a2) * b0 + Vec3::Cross(a2, a0) * b1 + Vec3::Cross(a0, a1) * b2) / det;
    };
    // Across, the near basket looks larger than the far one: move the start
    // basket sideways until the two rims' outer edges sit equally far from
    // the screen's sides.
    float startX = 0.5f;
    Vec3 c = place(startX);
    for (int i = 0; i < 8; ++i) {
        float lo = 1, hi = 0;
        for (const Vec3 centre : {start, end}) {
            for (int k = 0; k < 16; ++k) {
                const float a = float(k) * (2 * Mathf::PI / 16);
                const Vec3 p = centre + Vec3(std::cos(a) * reach, 0, std::sin(a) * reach);
                const Vec3 q = p - c;
                const float x = 0.5f + 0.5f * Vec3::Dot(r, q) / (Vec3::Dot(f, q) * tanX);
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
        startX -= (lo + hi - 1) * 0.5f;
        c = place(startX);
    }
    // cameraTR is a child of the rig: its local position is in the rig's frame.
    return rig.Inverse() * c;
}

void SetupCollisionMatrix() {
    Physics::ResetLayerCollisions();
    Physics::IgnoreLayerCollision(Layers::BallInFly, Layers::BallInFly);
    Physics::IgnoreLayerCollision(Layers::BallInFly, Layers::BallInBasket);
    Physics::IgnoreLayerCollision(Layers::BallInFly, Layers::Basket);
    Physics::IgnoreLayerCollision(Layers::BallInBasket, Layers::Spike);
    Physics::IgnoreLayerCollision(Layers::BallInBasket, 0);
}

namespace {
int LevelToBuild(const GameContent& content, const GameSceneOptions& options) {
    int l = options.levelFixed >= 0 ? options.levelFixed : Prefs::GetInt(PrefKeys::levelN, 0);
    if (l < 0 || l >= int(content.levels.size())) l = 0;
    return l;
}

CameraController& BuildCameraRig(Scene& scene, const GameContent& content, Vec3 rigAt) {
    Node& rig = scene.CreateNode("CameraRig");
    rig.localPosition = rigAt;
    Node& camNode = scene.CreateNode("Camera", &rig);
    auto& cam = camNode.AddComponent<Camera>();
    const CameraView view;
    cam.fieldOfView = view.fieldOfView;
    cam.nearClipPlane = 0.05f;
    cam.farClipPlane = 60;
    cam.clearFlags = Camera::ClearFlags::Background;
    cam.backgroundMaterial = content.colorSettings.bgMat;
    auto& effect = camNode.AddComponent<CameraEffect>();
    effect.material = Material::Create(Shader::Vignette, "vignette");
    effect.material->SetColor("_Color", Color(0.1f, 0.05f, 0.2f, 1));
    effect.material->SetFloat("_Strength", 0.35f);
    effect.material->SetFloat("_Radius", 0.75f);

    auto& cc = rig.AddComponent<CameraController>();
    cc.rotation = view.Rotation();
    cc.position = view.CameraOffset();
    cc.cameraTR = &camNode;
    return cc;
}

ParticleSystem& AddBurst(Scene& scene, const char* name, Node* parent, int count, float speed, float size) {
    Node& n = scene.CreateNode(name, parent);
    auto& ps = n.AddComponent<ParticleSystem>();
    ps.burstCount = count;
    ps.maxParticles = count * 3;
    ps.startSpeed = {speed * 0.5f, speed};
    ps.startSize = {size * 0.5f, size};
    ps.startLifetime = {0.35f, 0.6f};
    ps.shapeRadius = 0.02f;
    ps.gravityModifier = 0.4f;
    ps.drag = 2;
    return ps;
}
}  // namespace

void BuildGameScene(Scene& scene, GameContent& content, const GameSceneOptions& options) {
    SetupCollisionMatrix();
    // The course runs along z and is narrow across: sweep along its length.
    PhysicsWorld::Instance().settings.sweepAxis = 2;
    const int level = LevelToBuild(content, options);
    const Vec3 rigAt = content.levels[size_t(level)].objects.front().position;
    CameraController& camera = BuildCameraRig(scene, content, rigAt);

    // Effects the controller moves to where they happen.
    Node& fx = scene.CreateNode("Effects");
    ParticleSystem& splash = AddBurst(scene, "splashParts", &fx, 24, 1.2f, 0.05f);
    ParticleSystem& splashMesh = AddBurst(scene, "splashMeshParts", &splash.node(), 6, 0.9f, 0.02f);
    splashMesh.renderMode = ParticleSystem::RenderMode::Mesh;
    splashMesh.gravityModifier = 1;
    ParticleSystem& jump = AddBurst(scene, "jumpParts", &fx, 8, 0.6f, 0.03f);

    // Preview arcs, sharing one material whose alpha the controller fades.
    auto linesMaterial = Material::Create(Shader::Unlit, "trajectoryLines");
    linesMaterial->transparent = true;
    linesMaterial->SetColor("_Color", Color(1, 1, 1, 0));
    Node& linesRoot = scene.CreateNode("TrajectoryLines");
    std::vector<LineRenderer*> lines;
    for (int i = 0; i < options.previewLines; ++i) {
        Node& n = scene.CreateNode("line" + std::to_string(i), &linesRoot);
        auto& line = n.AddComponent<LineRenderer>();
        line.startWidth = 0.012f;
        line.endWidth = 0.012f;
        line.startColor = Color(1, 1, 1, 0.9f);
        line.endColor = Color(1, 1, 1, 0.5f);
        line.sharedMaterial = linesMaterial;
        line.SetPositionCount(GameController::kLinePoints);
        lines.push_back(&line);
    }

    // The game's controllers.
    Node& game = scene.CreateNode("Game");
    auto& builder = game.AddComponent<LevelBuilder>();
    builder.levelFixed = options.levelFixed;
    builder.levelsSettings = &content.levelsSettings;
    auto& coctail = game.AddComponent<CoctailController>();
    coctail.coctailSettings = &content.coctailSettings;
    auto& colors = game.AddComponent<ColorManager>();
    colors.colorSettings = &content.colorSettings;

    auto& gc = game.AddComponent<GameController>();
    gc.cameraController = &camera;
    gc.splashParts = &splash;
    gc.splashMeshParts = &splashMesh;
    gc.jumpParts = &jump;
    gc.trajectoryLines = lines;
    gc.linesMaterial = linesMaterial;
    Node& texts = scene.CreateNode("TextPool");
    gc.textPool.CreatePool(scene, options.textSlots, &texts);

    // The interface last: its controller finds the game's through their
    // instances.
    scene.Instantiate(GameHud::Make(&content.levelsSettings));
}
