#include "core/GameScene.h"

#include <memory>
#include <string>

#include "cocktail/CoctailController.h"
#include "core/CameraController.h"
#include "core/CameraFraming.h"
#include "core/CustomizeScreen.h"
#include "core/DebugMenu.h"
#include "core/StyleDressing.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/settings/Layers.h"
#include "core/LevelBuilder.h"
#include "core/settings/PrefKeys.h"
#include "core/settings/GameSettings.h"
#include "customize/ChestRoom.h"
#include "customize/ChestRoomTemplate.h"
#include "customize/CustomizeJuciyNode.h"
#include "customize/CustomizeNode.h"
#include "customize/ShowcaseTemplate.h"
#include "customize/SkinOwnership.h"
#include "platform/scene/Engine.h"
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
#include "ui/UIController.h"
#include "ui/UICurrencyAdder.h"
#include "ui/UICurrencyNode.h"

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
// The customise screen and the showcase above the menu: the menu's
// customise button opens both, every close of the screen restores the
// menu and hides the showcase, and a new first-category selection brews
// its cocktail in the levels and on the showcase.
void WireCustomize(Scene& scene, Node& hud, UIController& ui, GameContent& content) {
    // The first skin is owned from the first launch, not from the first
    // visit to the screen (which wakes the screen).
    SkinOwnership::GrantFirstSkin();
    CustomizeNode& customize =
        CustomizeScreen::Build(hud, &content.customizeSettings, &content.coctailSettings);
    CustomizeJuciyNode& showcase = ShowcaseTemplate::Build(scene, hud, &customize);
    // Drawn over the showcase's fruit points: the panel is in front.
    customize.node().SetSiblingIndex(customize.node().GetSiblingIndex() + 1);
    ui.currentCoctailSkin = [&customize] {
        const CustomizeSkin* skin = customize.GetCurrentSkin(0);
        return skin ? skin->prefsIndex : 0;
    };
    ui.switchShowcase = [&showcase](int coctail) {
        if (showcase.node().activeSelf()) showcase.SwitchCoctail(coctail);
    };
    ui.hideShowcase = [&showcase] { showcase.Hide(); };
    ui.openCustomize = [&customize, &showcase] {
        // The price and the reward are tuned at the scene's start, after
        // the screen was built: hand them over at every opening.
        customize.Init();
        showcase.node().SetActive(true);
        customize.node().SetActive(true);
    };
    // The level on the menu was built for the cocktail it brewed when the
    // scene loaded (its fruit kinds and counts): after a switch the scene
    // is loaded again, so the next play brews the new one from its start.
    auto brewChanged = std::make_shared<bool>(false);
    customize.SkinChanged.Subscribe([&ui, brewChanged](int category) {
        if (category != 0) return;
        ui.CoctailChange(category);
        *brewChanged = true;
    });
    customize.CustomizeClosed.Subscribe([&ui, brewChanged] {
        ui.CustomizeAppear(false);
        if (*brewChanged) Engine::Current().scenes().LoadSceneAsync(kGameSceneIndex);
    });
}
// The chest room over the whole interface, opened after every few won
// levels (GameSettings::chestRoomLevels). The gem counter and the flying
// gems are moved above it, so the player sees what the chests pay.
void WireChestRoom(Scene& scene, Node& hud, UIController& ui, GameContent& content) {
    ChestRoom& room =
        ChestRoomTemplate::Build(scene, hud, &content.customizeSettings, content.colorSettings.bgMat, ui.currencyAdder);
    if (ui.currencyNode) ui.currencyNode->node().SetSiblingIndex(int(hud.children().size()) - 1);
    if (ui.currencyAdder) ui.currencyAdder->node().SetSiblingIndex(int(hud.children().size()) - 1);
    // The room wakes (and registers its instance) at its first opening.
    ui.levelWon = [&room](int levelsWon) {
        if (ChestRoom::OpensAfterWin(levelsWon, GameSettings::chestRoomLevels)) room.Open();
    };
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
    // The selected style colours the arcs (fading towards their far end).
    const Color arc = StyleDressing::SelectedArcColor(content.customizeSettings);
    for (int i = 0; i < options.previewLines; ++i) {
        Node& n = scene.CreateNode("line" + std::to_string(i), &linesRoot);
        auto& line = n.AddComponent<LineRenderer>();
        line.startWidth = 0.012f;
        line.endWidth = 0.012f;
        line.startColor = Color(arc.r, arc.g, arc.b, 0.9f);
        line.endColor = Color(arc.r, arc.g, arc.b, 0.5f);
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
    Node& hud = scene.Instantiate(GameHud::Make(&content.levelsSettings, content.assetsDir));
    if (UIController* ui = GameHud::ControllerOf(hud)) {
        ui->setMenuRotating = [&camera](bool rotating) { camera.menuRotating = rotating; };
        WireCustomize(scene, hud, *ui, content);
        WireChestRoom(scene, hud, *ui, content);
    }

    if (options.debugMenu) DebugMenu::Build(scene, camera);
}
