/*
 * Builds a self-running demo scene and the small behaviours that keep it moving. Start only
 * registers Build with the engine. When the scene is built, Build sets the colour scheme and main
 * camera, lays out the course and its models, wires up the flying fruits, then adds the UI and the
 * showcase glass. From then on the components' Update calls drive the picture from the engine's
 * clock: flight, fill and spin are worked out afresh from the time, not added up frame by frame.
 * The fruit on the second leg also drives the burst and the label, through plain pointers.
 */
#include "shared/DemoScene.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "common/Mathf.h"
#include "content/procedural/BallKinds.h"
#include "content/procedural/MeshGen.h"
#include "content/procedural/ObjectModels.h"
#include "content/templates/ModelNodes.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh3D.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "theme/TemplateMaterials.h"

namespace {

// ---- little behaviours --------------------------------------------------------

// Turns the node about y and bobs it, to show the shading from every side.
class Spin : public Component {
public:
    float degreesPerSecond = 40;
    float bob = 0;
    // Seconds added to the clock, so it shifts both the turn and the bob. At the default 40
    // degrees per second, a phase of 0.7 puts a node 28 degrees ahead.
    float phase = 0;
    Vec3 base;
    // The bob swings about the position the node has here, so the builder must place the node
    // before Start runs. A later move would be overwritten by the next Update.
    void Start() override { base = node().localPosition; }
    void Update() override {
        float t = Time::time() + phase;
        node().localRotation = Quat::Euler(0, t * degreesPerSecond, 0);
        node().localPosition = base + Vec3(0, std::sin(t * 2.2f) * bob, 0);
    }
};

// The game's flight curve.
Vec3 Arc(Vec3 a, Vec3 b, float height, float t) { return GameController::SampleParabola(a, b, height, t); }

// Flies its node along the arc again and again, bursting particles and
// showing the "+1" at each landing.
class ArcFlight : public Component {
public:
    Vec3 from, to;
    float height = 0.5f;
    float duration = 1.2f;
    // Seconds by which this flight runs ahead of the clock, so that several fruits do not land
    // together.
    float offset = 0;
    // Neither pointer is owned and both may be null. The label's timer is started only inside the
    // burst branch, so a label without a burst would stay invisible.
    ParticleSystem* burst = nullptr;
    TextMesh3D* label = nullptr;
    void Update() override {
        // The cycle is the flight plus a rest of 0.25 s. With the default duration of 1.2 it
        // repeats every 1.45 s, and from 1.2 on t is clamped to 1, which holds the fruit at the
        // landing point.
        float cycle = std::fmod(Time::time() + offset, duration + 0.25f);
        float t = Mathf::Clamp01(cycle / duration);
        node().SetPosition(Arc(from, to, height, t));
        // The cycle only shrinks when fmod wraps. The node has already been moved to the start by
        // now, so clearing drops the points left at the old landing place.
        if (cycle < lastCycle_) {
            // Back at the start: the trail must not streak across the course.
            if (auto* trail = node().GetComponent<TrailRenderer>()) trail->Clear();
        }
        lastCycle_ = cycle;
        node().localRotation = Quat::Euler(t * 360, 0, 0);
        bool landed = cycle > duration;
        // Landed stays true for the whole rest, so wasLanded_ picks out its first frame. Without
        // it the burst would restart on each frame of the rest.
        if (landed && !wasLanded_ && burst) {
            burst->node().SetPosition(to);
            burst->Play();
            if (label) labelTime_ = 0.8f;
        }
        wasLanded_ = landed;
        if (label) {
            labelTime_ = std::max(0.0f, labelTime_ - Time::deltaTime());
            // The timer runs down from 0.8 s. Alpha is clamped at 1 until 0.4 s are left (0.4 *
            // 2.5 = 1), then fades to 0. Meanwhile the label climbs from 0.18 to 0.30 above the
            // landing point.
            label->color.a = Mathf::Clamp01(labelTime_ * 2.5f);
            label->node().SetPosition(to + Vec3(0, 0.18f + (0.8f - labelTime_) * 0.15f, 0));
        }
    }

private:
    bool wasLanded_ = false;
    float labelTime_ = 0;
    float lastCycle_ = 0;
};

// Fills the showcase glass again and again: the juice rises while it churns,
// then settles.
class JuiceLoop : public Component {
public:
    // Shared with the renderer of the juice node. While it is null Update returns at once, and the
    // glass does not turn either.
    std::shared_ptr<Material> juice;
    void Update() override {
        if (!juice) return;
        float t = std::fmod(Time::time(), 4.0f);
        // The level climbs from 0.15 to 1 in the first two seconds of each four-second round, then
        // holds. At t = 1 it is 0.5 * 0.85 + 0.15 = 0.575.
        juice->SetFloat("_FillAmount", Mathf::Clamp01(t / 2.0f) * 0.85f + 0.15f);
        // Full speed lasts until 2.5 s, then drops evenly to 0 at 3.5 s: at t = 3 it is 0.5. The
        // last half second is still, before the round starts over.
        juice->SetFloat("_Speed", t < 2.5f ? 1.0f : Mathf::Clamp01(1 - (t - 2.5f)));
        node().localRotation = Quat::Euler(0, Time::time() * 25, 0);
    }
};

// ---- building -------------------------------------------------------------------

// A generated model under a new node, built as the game's templates build
// theirs: meshes shared per model key, materials from the game's table.
Node& AddModel(Scene& s, const std::string& key, const std::function<ProceduralModel()>& make, Vec3 at,
               float scale = 1) {
    Node& root = s.CreateNode(key);
    root.localPosition = at;
    root.localScale = Vec3(scale, scale, scale);
    ModelNodes(root, key, make);
    return root;
}

// Wraps the index round the list, so callers need not know how many kinds there are: with five
// kinds, index 7 gives kind 2. The list must not be empty and the index must not be negative.
const BallKind& FruitKind(int index) {
    const auto& fruits = BallKinds::Fruits();
    return fruits[size_t(index) % fruits.size()];
}

// The diameter is passed on as the uniform scale, so it is the true size only for a model one unit
// across. The lambda holds its own copy of the name and does not depend on this call's locals.
Node& AddFruit(Scene& s, int index, Vec3 at, float diameter) {
    const std::string name = FruitKind(index).name;
    return AddModel(s, "demo/fruit/" + name, [name] { return BallKinds::BuildFruit(name); }, at, diameter);
}

// Tiles: a strip of rounded slabs running away from the camera.
void BuildCourse(Scene& s) {
    static const float xs[7] = {-0.1f, -0.12f, 0.05f, 0.14f, 0.04f, -0.07f, -0.05f};
    // Made once per thread and shared by the seven tiles. Being static, it also outlives the
    // scene, so a rebuilt scene uses the same mesh again.
    static thread_local const std::shared_ptr<Mesh> slab =
        Mesh::Create(MeshGen::Box({0.62f, 0.06f, 0.46f}, 0.025f, 3), "demo tile");
    for (int i = 0; i < 7; ++i) {
        Node& tile = s.CreateNode("tile");
        // Tiles are 0.5 apart in depth, from z = 0.1 to 3.1, and xs shifts each one sideways to
        // make the path wind.
        tile.localPosition = Vec3(xs[i], -0.04f, 0.1f + float(i) * 0.5f);
        tile.AddComponent<MeshRenderer>(slab, TemplateMaterials::Get("tile", Color::White()));
    }
}

void BuildUi(Scene& s) {
    Canvas& canvas = UiBuild::CreateCanvas(s, "canvas");
    // Level plate at the top.
    UIRect& plate = UiBuild::CreateRect(canvas.node(), "plate", {0, 0}, {520, 140});
    // Both anchors sit at the top centre, so the position is an offset from that point at any
    // screen shape, and a negative y goes down. The hint is anchored to the bottom edge instead,
    // so its y is positive.
    plate.SetAnchors({0.5f, 1}, {0.5f, 1});
    plate.SetAnchoredPosition({0, -170});
    UIImage& plateImage = plate.node().AddComponent<UIImage>();
    plateImage.sprite = "panel";
    plateImage.color = Color(1, 1, 1, 0.92f);
    UIRect& label = UiBuild::CreateStretchedRect(plate.node(), "label");
    UIText& text = label.node().AddComponent<UIText>();
    text.text = "LEVEL 1";
    text.fontSize = 76;
    text.color = Color(0.36f, 0.3f, 0.52f);

    // Progress bar under it.
    UIRect& bar = UiBuild::CreateRect(canvas.node(), "bar", {0, 0}, {620, 44});
    bar.SetAnchors({0.5f, 1}, {0.5f, 1});
    bar.SetAnchoredPosition({0, -290});
    UIImage& back = bar.node().AddComponent<UIImage>();
    back.sprite = "bar";
    back.color = Color(1, 1, 1, 0.55f);
    UIRect& fillRect = UiBuild::CreateStretchedRect(bar.node(), "fill");
    UIImage& fill = fillRect.node().AddComponent<UIImage>();
    fill.sprite = "bar";
    fill.color = Color(1.0f, 0.5f, 0.62f);
    // A fixed amount for show; the demo has no progress to feed it.
    fill.fillAmount = 0.62f;

    // Hint at the bottom.
    UIRect& hint = UiBuild::CreateRect(canvas.node(), "hint", {0, 0}, {900, 120});
    hint.SetAnchors({0.5f, 0}, {0.5f, 0});
    hint.SetAnchoredPosition({0, 260});
    UIText& hintText = hint.node().AddComponent<UIText>();
    hintText.text = "HOLD TO SHOOT";
    hintText.fontSize = 64;
    hintText.color = Color(1, 1, 1, 0.95f);
}

// A cocktail glass filling with juice in a corner of the screen, drawn by a
// second camera over the UI (as the blender and glasses are in the game).
void BuildShowcase(Scene& s) {
    constexpr int kShowcaseLayer = 8;
    const Vec3 stage(50, 0, 0);  // far from the course: only this camera sees it
    Node& camNode = s.CreateNode("showcase camera");
    camNode.localPosition = stage + Vec3(0, 0.42f, -1.05f);
    camNode.localRotation = Quat::Euler(12, 0, 0);
    Camera& cam = camNode.AddComponent<Camera>();
    // Clearing depth alone keeps the colours already drawn, so the glass appears over the finished
    // picture instead of on a filled rectangle.
    cam.clearFlags = Camera::ClearFlags::Depth;
    cam.drawOverUi = true;
    // The main camera is given no mask here, so what keeps the glass out of its view is the
    // distance: the stage is 50 units aside, against a far plane of 30.
    cam.cullingMask = 1u << kShowcaseLayer;
    cam.fieldOfView = 32;
    cam.rect = {0.7f, 0.03f, 0.28f, 0.2f};
    Node& glass = AddModel(s, "demo/cocktail_glass", [] { return ObjectModels::CocktailGlass(); }, stage);
    // Marks the whole subtree, as the model's parts are nodes below the root. The function
    // captures itself by reference, so it may only be called while this scope lives.
    std::function<void(Node&)> setLayer = [&](Node& n) {
        n.layer = kShowcaseLayer;
        for (Node* c : n.children()) setLayer(*c);
    };
    setLayer(glass);
    auto& loop = glass.AddComponent<JuiceLoop>();
    if (Node* j = glass.Find("juice"))
        if (auto* r = j->GetComponent<MeshRenderer>()) {
            // A material of its own, because JuiceLoop writes to it every frame and a shared one
            // would change wherever else it is used. If the model has no "juice" node, loop.juice
            // stays null and the loop does nothing.
            auto juice = Material::Create(Shader::Juice, "juice");
            juice->SetColor("_TopColor", Color(1, 0.62f, 0.25f));
            juice->SetColor("_CapColor", Color(1, 0.85f, 0.55f));
            juice->SetColor("_BottomColor", Color(0.95f, 0.25f, 0.3f));
            juice->SetColor("_PieceColor1", Color(1, 0.95f, 0.6f));
            juice->SetColor("_PieceColor2", Color(0.9f, 0.15f, 0.25f));
            juice->SetColor("_PieceColor3", Color(1, 0.75f, 0.2f));
            juice->SetColor("_PieceColor4", Color(0.55f, 0.85f, 0.3f));
            r->SetSharedMaterial(juice);
            loop.juice = juice;
        }
}

void Build(Scene& s, GameContent& content) {
    // Sky, fog and course colours: the game's first colour scheme.
    content.colorSettings.ColorScheme(1);

    Node& camNode = s.CreateNode("camera");
    camNode.localPosition = Vec3(0.3f, 0.95f, -1.05f);
    camNode.localRotation = Quat::Euler(30, -12, 0);
    Camera& cam = camNode.AddComponent<Camera>();
    cam.fieldOfView = 55;
    cam.nearClipPlane = 0.05f;
    cam.farClipPlane = 30;
    cam.clearFlags = Camera::ClearFlags::Background;
    cam.backgroundMaterial = content.colorSettings.bgMat;
    auto& effect = camNode.AddComponent<CameraEffect>();
    effect.material = Material::Create(Shader::Vignette, "vignette");
    effect.material->SetColor("_Color", Color(0.25f, 0.12f, 0.3f));
    effect.material->SetFloat("_Strength", 0.3f);

    BuildCourse(s);

    const Vec3 basketPos(-0.14f, 0, 0.35f), springPos(0.16f, 0, 1.3f), farPos(-0.08f, 0, 2.3f);
    // The keys and models the game's templates use, so the meshes are theirs.
    AddModel(s, "basket", [] { return ObjectModels::Basket(); }, basketPos);
    AddModel(s, "spring", [] { return ObjectModels::Spring(); }, springPos);
    AddModel(s, "basket", [] { return ObjectModels::Basket(); }, farPos);
    Node& gem = AddModel(s, "gem", [] { return ObjectModels::Gem(); }, Vec3(0.22f, 0.22f, 1.85f));
    auto& gemSpin = gem.AddComponent<Spin>();
    gemSpin.degreesPerSecond = 90;
    gemSpin.bob = 0.02f;

    // Waiting fruits in the basket, a row of every kind at the side.
    for (int i = 0; i < 5; ++i) {
        // Five steps of 1.25 radians come to 6.25, just under a full turn, so the fruits form a
        // nearly even ring. Odd ones sit 0.012 higher.
        float a = float(i) * 1.25f;
        AddFruit(s, i, basketPos + Vec3(std::cos(a) * 0.05f, 0.06f + 0.012f * float(i % 2), std::sin(a) * 0.05f), 0.075f);
    }
    for (int i = 0; i < 8; ++i) {
        // The row is centred: x runs from -0.42 to 0.42 in steps of 0.12, wider than the 0.085
        // scale.
        Node& f = AddFruit(s, i, Vec3(-0.42f + 0.12f * float(i), 0.06f, -0.05f + 0.0f), 0.085f);
        auto& spin = f.AddComponent<Spin>();
        spin.phase = float(i) * 0.7f;
        spin.bob = 0.008f;
    }

    // Preview arcs between the objects, fading lines of 20 points each.
    auto lineMat = Material::Create(Shader::Unlit, "lines");
    lineMat->SetColor("_Color", Color(1, 1, 1, 0.9f));
    const Vec3 legs[3] = {basketPos + Vec3(0, 0.05f, 0), springPos + Vec3(0, 0.1f, 0), farPos + Vec3(0, 0.05f, 0)};
    for (int leg = 0; leg < 2; ++leg) {
        Node& n = s.CreateNode("arc");
        auto& line = n.AddComponent<LineRenderer>();
        line.sharedMaterial = lineMat;
        line.startWidth = line.endWidth = 0.012f;
        line.SetPositionCount(20);
        // Dividing by 19, not 20, makes the last point t = 1, so the line ends exactly on the
        // landing point.
        for (int j = 0; j < 20; ++j) line.SetPosition(j, Arc(legs[leg], legs[leg + 1], 0.45f, float(j) / 19));
    }

    // Landing burst and "+1".
    Node& burstNode = s.CreateNode("burst");
    auto& burst = burstNode.AddComponent<ParticleSystem>();
    burst.burstCount = 18;
    burst.startSpeed = {0.5f, 1.1f};
    burst.startSize = {0.02f, 0.045f};
    burst.startLifetime = {0.4f, 0.8f};
    burst.gravityModifier = 0.25f;
    burst.shape = ParticleSystem::ShapeKind::Hemisphere;
    ColorGradient g = ColorGradient::TwoColors(Color(1, 0.85f, 0.3f), Color(1, 0.4f, 0.55f));
    burst.SetStartColorFromGradient(g);
    Node& plusNode = s.CreateNode("plus one");
    auto& plus = plusNode.AddComponent<TextMesh3D>();
    plus.text = "+1";
    plus.characterSize = 0.12f;
    plus.faceCamera = true;
    // Starts transparent, so nothing shows before the first landing; from then on ArcFlight sets
    // the alpha.
    plus.color = Color(1, 1, 1, 0);

    // Fruits in flight with trails, one per leg, offset in time.
    for (int k = 0; k < 3; ++k) {
        Node& f = AddFruit(s, k + 2, legs[0], 0.075f);
        auto& trail = f.AddComponent<TrailRenderer>();
        trail.time = 0.22f;
        trail.startWidth = 0.04f;
        Color c = FruitKind(k + 2).color;
        trail.colorGradient = ColorGradient::TwoColors(Color(c.r, c.g, c.b, 0.6f), Color(c.r, c.g, c.b, 0));
        auto& fly = f.AddComponent<ArcFlight>();
        // Fruits 0 and 2 share the first leg, one second apart in the cycle, and fruit 1 takes the
        // second. Only that one gets the burst and label, so no two flights move them.
        int leg = k % 2;
        fly.from = legs[leg];
        fly.to = legs[leg + 1];
        fly.height = 0.45f;
        fly.offset = float(k) * 0.5f;
        fly.burst = leg == 1 ? &burst : nullptr;
        fly.label = leg == 1 && k == 1 ? &plus : nullptr;
    }

    BuildUi(s);
    BuildShowcase(s);
}

}  // namespace

namespace DemoScene {

void Start(Engine& engine, GameContent& content) {
    // The builder runs after this function has returned and holds content by reference, so content
    // must outlive the registered scene.
    engine.scenes().Register(0, "demo", [&content](Scene& s) { Build(s, content); });
    engine.scenes().LoadSceneAsync(0);
}

}  // namespace DemoScene
