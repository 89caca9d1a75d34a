#include "shared/DemoScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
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

#if __has_include("content/procedural/ObjectModels.h") && __has_include("content/procedural/BallKinds.h")
#define FRUITARC_DEMO_MODELS 1
#include "content/procedural/BallKinds.h"
#include "content/procedural/FontBaker.h"
#include "content/procedural/Matcaps.h"
#include "content/procedural/MeshGen.h"
#include "content/procedural/ObjectModels.h"
#include "content/procedural/UiSprites.h"
#endif

namespace {

// ---- materials --------------------------------------------------------------

struct Palette {
    std::map<std::string, std::shared_ptr<Material>> shared;
    std::shared_ptr<Texture> matcapSoft, matcapGlossy;

    std::shared_ptr<Material> Toon(const std::string& name, Color main, Color high, Color shadow, float gloss = 0.2f) {
        auto m = Material::Create(Shader::Toon, name);
        m->SetColor("_Color", main);
        m->SetColor("_HColor", high);
        m->SetColor("_SColor", shadow);
        m->SetFloat("_Gloss", gloss);
        shared[name] = m;
        return m;
    }

    void Build() {
        Toon("springCenter", Color(1.0f, 0.45f, 0.55f), Color(1, 1, 1), Color(0.62f, 0.5f, 0.7f));
        Toon("springRim", Color(0.98f, 0.96f, 0.92f), Color(1, 1, 1), Color(0.66f, 0.62f, 0.78f));
        Toon("springCross", Color(0.35f, 0.32f, 0.45f), Color(1, 1, 1), Color(0.6f, 0.55f, 0.7f));
        Toon("cup", Color(0.42f, 0.78f, 0.98f), Color(1, 1, 1), Color(0.55f, 0.55f, 0.78f));
        Toon("stopper", Color(0.98f, 0.8f, 0.3f), Color(1, 1, 1), Color(0.7f, 0.55f, 0.6f));
        Toon("stopperStripe", Color(0.3f, 0.28f, 0.4f), Color(1, 1, 1), Color(0.6f, 0.55f, 0.7f));
        Toon("tile", Color(0.99f, 0.93f, 0.86f), Color(1, 1, 1), Color(0.8f, 0.7f, 0.8f), 0.05f);
        Toon("spikes", Color(0.85f, 0.87f, 0.92f), Color(1, 1, 1), Color(0.5f, 0.5f, 0.65f), 0.5f);
        Toon("fruit", Color(1, 1, 1), Color(1, 1, 1), Color(0.6f, 0.5f, 0.65f), 0.45f);
        Toon("leaf", Color(0.35f, 0.75f, 0.3f), Color(1, 1, 1), Color(0.5f, 0.6f, 0.55f), 0.1f);
        Toon("gem", Color(0.3f, 0.85f, 1), Color(1, 1, 1), Color(0.5f, 0.5f, 0.9f), 0.8f);
        Toon("star", Color(1, 0.85f, 0.2f), Color(1, 1, 1), Color(0.8f, 0.55f, 0.4f), 0.5f);
        Toon("plain", Color(1, 1, 1), Color(1, 1, 1), Color(0.6f, 0.58f, 0.7f));
        auto glass = Toon("glass", Color(0.85f, 0.95f, 1, 0.35f), Color(1, 1, 1), Color(0.7f, 0.8f, 0.9f), 0.9f);
        glass->transparent = true;
        auto juice = Material::Create(Shader::Juice, "juice");
        shared["juice"] = juice;
#ifdef FRUITARC_DEMO_MODELS
        matcapSoft = Texture::Create(Matcaps::Build("soft", 128), "soft");
        matcapGlossy = Texture::Create(Matcaps::Build("glossy", 128), "glossy");
        for (const char* name : {"springCenter", "springRim", "cup", "stopper"}) {
            shared[name]->SetTexture("_MatCap", matcapSoft);
            shared[name]->EnableKeyword(ShaderKeywords::MatCap);
        }
#endif
    }

    std::shared_ptr<Material> For(const std::string& name) {
        auto it = shared.find(name);
        return it != shared.end() ? it->second : shared["plain"];
    }
};

Palette& Materials() {
    static Palette p;
    return p;
}

// ---- little behaviours --------------------------------------------------------

// Turns the node about y and bobs it, to show the shading from every side.
class Spin : public Component {
public:
    float degreesPerSecond = 40;
    float bob = 0;
    float phase = 0;
    Vec3 base;
    void Start() override { base = node().localPosition; }
    void Update() override {
        float t = Time::time() + phase;
        node().localRotation = Quat::Euler(0, t * degreesPerSecond, 0);
        node().localPosition = base + Vec3(0, std::sin(t * 2.2f) * bob, 0);
    }
};

// A point on a parabola from a to b with apex `height` above the straight line.
Vec3 Arc(Vec3 a, Vec3 b, float height, float t) {
    Vec3 p = Vec3::Lerp(a, b, t);
    p.y += height * 4 * t * (1 - t);
    return p;
}

// Flies its node along the arc again and again, bursting particles and
// showing the "+1" at each landing.
class ArcFlight : public Component {
public:
    Vec3 from, to;
    float height = 0.5f;
    float duration = 1.2f;
    float offset = 0;
    ParticleSystem* burst = nullptr;
    TextMesh3D* label = nullptr;
    void Update() override {
        float cycle = std::fmod(Time::time() + offset, duration + 0.25f);
        float t = Mathf::Clamp01(cycle / duration);
        node().SetPosition(Arc(from, to, height, t));
        if (cycle < lastCycle_) {
            // Back at the start: the trail must not streak across the course.
            if (auto* trail = node().GetComponent<TrailRenderer>()) trail->Clear();
        }
        lastCycle_ = cycle;
        node().localRotation = Quat::Euler(t * 360, 0, 0);
        bool landed = cycle > duration;
        if (landed && !wasLanded_ && burst) {
            burst->node().SetPosition(to);
            burst->Play();
            if (label) labelTime_ = 0.8f;
        }
        wasLanded_ = landed;
        if (label) {
            labelTime_ = std::max(0.0f, labelTime_ - Time::deltaTime());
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
    std::shared_ptr<Material> juice;
    void Update() override {
        if (!juice) return;
        float t = std::fmod(Time::time(), 4.0f);
        juice->SetFloat("_FillAmount", Mathf::Clamp01(t / 2.0f) * 0.85f + 0.15f);
        juice->SetFloat("_Speed", t < 2.5f ? 1.0f : Mathf::Clamp01(1 - (t - 2.5f)));
        node().localRotation = Quat::Euler(0, Time::time() * 25, 0);
    }
};

// ---- building -------------------------------------------------------------------

Node& AddMesh(Scene& s, Node* parent, const std::string& name, const std::function<MeshData()>& make,
              const std::string& material, Color color = Color::White()) {
    Node& n = s.CreateNode(name, parent);
    auto shared = Materials().For(material);
    static std::map<std::string, std::shared_ptr<Mesh>> meshes;
    auto& mesh = meshes[name];
    if (!mesh) mesh = Mesh::Create(make(), name);
    auto& r = n.AddComponent<MeshRenderer>(mesh, shared);
    if (!(color == Color::White())) r.material().SetMainColor(color);
    return n;
}

#ifdef FRUITARC_DEMO_MODELS
// A generated model as a node tree: one node per part, drawn with the shared
// material the part names, recoloured by the part's own colour.
Node& AddModel(Scene& s, const ProceduralModel& model, Vec3 at, float scale, Node* parent = nullptr) {
    Node& root = s.CreateNode(model.name, parent);
    root.localPosition = at;
    root.localScale = Vec3(scale, scale, scale);
    std::vector<Node*> nodes;
    for (const ModelPart& p : model.parts) {
        Node* parentNode = p.parent >= 0 ? nodes[size_t(p.parent)] : &root;
        Node& n = s.CreateNode(p.name, parentNode);
        n.localPosition = p.localPosition;
        n.localRotation = p.localRotation;
        n.localScale = p.localScale;
        if (!p.mesh.indices.empty()) {
            auto shared = Materials().For(p.material);
            // One mesh per model part, shared by every copy of the model, so
            // copies draw instanced.
            static std::map<std::string, std::shared_ptr<Mesh>> meshes;
            auto& mesh = meshes[model.name + "/" + p.name];
            if (!mesh) mesh = Mesh::Create(p.mesh, p.name);
            auto& r = n.AddComponent<MeshRenderer>(mesh, shared);
            if (!(p.color == Color::White())) {
                Color c = shared->color();
                r.material().SetMainColor(Color(c.r * p.color.r, c.g * p.color.g, c.b * p.color.b, c.a * p.color.a));
            }
        }
        nodes.push_back(&n);
    }
    return root;
}
#endif

Node& AddFruit(Scene& s, int index, Vec3 at, float diameter) {
#ifdef FRUITARC_DEMO_MODELS
    const auto& fruits = BallKinds::Fruits();
    if (!fruits.empty()) {
        const BallKind& kind = fruits[size_t(index) % fruits.size()];
        return AddModel(s, BallKinds::BuildFruit(kind.name), at, diameter);
    }
#endif
    static const Color colors[] = {{0.95f, 0.2f, 0.2f}, {1, 0.6f, 0.1f}, {1, 0.9f, 0.2f}, {0.5f, 0.85f, 0.2f}};
    Node& n = s.CreateNode("fruit");
    n.localPosition = at;
    n.localScale = Vec3(diameter, diameter, diameter);
#ifdef FRUITARC_DEMO_MODELS
    AddMesh(s, &n, "body", [] { return MeshGen::Sphere(0.5f, 32, 20); }, "fruit", colors[index % 4]);
#endif
    return n;
}

Color FruitColor(int index) {
#ifdef FRUITARC_DEMO_MODELS
    const auto& fruits = BallKinds::Fruits();
    if (!fruits.empty()) return fruits[size_t(index) % fruits.size()].color;
#endif
    (void)index;
    return Color(1, 0.5f, 0.3f);
}

void BuildCourse(Scene& s) {
    // Tiles: a strip of rounded slabs running away from the camera.
    for (int i = 0; i < 7; ++i) {
#ifdef FRUITARC_DEMO_MODELS
        Node& tile = AddMesh(s, nullptr, "tile", [] { return MeshGen::Box({0.62f, 0.06f, 0.46f}, 0.025f, 3); }, "tile");
        static const float xs[7] = {-0.1f, -0.12f, 0.05f, 0.14f, 0.04f, -0.07f, -0.05f};
        tile.localPosition = Vec3(xs[i], -0.04f, 0.1f + float(i) * 0.5f);
#else
        (void)i;
#endif
    }
}

void BuildUi(Scene& s) {
    Canvas& canvas = UiBuild::CreateCanvas(s, "canvas");
    // Level plate at the top.
    UIRect& plate = UiBuild::CreateRect(canvas.node(), "plate", {0, 0}, {520, 140});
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
#ifdef FRUITARC_DEMO_MODELS
    constexpr int kShowcaseLayer = 8;
    const Vec3 stage(50, 0, 0);  // far from the course: only this camera sees it
    Node& camNode = s.CreateNode("showcase camera");
    camNode.localPosition = stage + Vec3(0, 0.42f, -1.05f);
    camNode.localRotation = Quat::Euler(12, 0, 0);
    Camera& cam = camNode.AddComponent<Camera>();
    cam.clearFlags = Camera::ClearFlags::Depth;
    cam.drawOverUi = true;
    cam.cullingMask = 1u << kShowcaseLayer;
    cam.fieldOfView = 32;
    cam.rect = {0.7f, 0.03f, 0.28f, 0.2f};
    Node& glass = AddModel(s, ObjectModels::CocktailGlass(), stage, 1);
    std::function<void(Node&)> setLayer = [&](Node& n) {
        n.layer = kShowcaseLayer;
        for (Node* c : n.children()) setLayer(*c);
    };
    setLayer(glass);
    auto& loop = glass.AddComponent<JuiceLoop>();
    if (Node* j = glass.Find("juice"))
        if (auto* r = j->GetComponent<MeshRenderer>()) {
            Material& m = r->material();
            m.SetColor("_TopColor", Color(1, 0.62f, 0.25f));
            m.SetColor("_CapColor", Color(1, 0.85f, 0.55f));
            m.SetColor("_BottomColor", Color(0.95f, 0.25f, 0.3f));
            m.SetColor("_PieceColor1", Color(1, 0.95f, 0.6f));
            m.SetColor("_PieceColor2", Color(0.9f, 0.15f, 0.25f));
            m.SetColor("_PieceColor3", Color(1, 0.75f, 0.2f));
            m.SetColor("_PieceColor4", Color(0.55f, 0.85f, 0.3f));
            loop.juice = r->materialPtr();
        }
#else
    (void)s;
#endif
}

void Build(Scene& s) {
    Palette& pal = Materials();
    if (pal.shared.empty()) pal.Build();

    // Sky, fog and light.
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogColor = Color(1.0f, 0.83f, 0.8f);
    RenderSettings::Current().fogStartDistance = 2.0f;
    RenderSettings::Current().fogEndDistance = 5.5f;
    RenderSettings::Current().lightDirection = Vec3(0.45f, -0.8f, 0.35f);

    Node& camNode = s.CreateNode("camera");
    camNode.localPosition = Vec3(0.3f, 0.95f, -1.05f);
    camNode.localRotation = Quat::Euler(30, -12, 0);
    Camera& cam = camNode.AddComponent<Camera>();
    cam.fieldOfView = 55;
    cam.nearClipPlane = 0.05f;
    cam.farClipPlane = 30;
    cam.clearFlags = Camera::ClearFlags::Background;
    cam.backgroundMaterial = Material::Create(Shader::Background, "bg");
    cam.backgroundMaterial->SetColor("_TopColor", Color(0.5f, 0.72f, 1.0f));
    cam.backgroundMaterial->SetColor("_BottomColor", Color(1.0f, 0.8f, 0.78f));
    auto& effect = camNode.AddComponent<CameraEffect>();
    effect.material = Material::Create(Shader::Vignette, "vignette");
    effect.material->SetColor("_Color", Color(0.25f, 0.12f, 0.3f));
    effect.material->SetFloat("_Strength", 0.3f);

    BuildCourse(s);

    const Vec3 basketPos(-0.14f, 0, 0.35f), springPos(0.16f, 0, 1.3f), farPos(-0.08f, 0, 2.3f);
#ifdef FRUITARC_DEMO_MODELS
    AddModel(s, ObjectModels::Basket(), basketPos, 1);
    AddModel(s, ObjectModels::Spring(), springPos, 1);
    AddModel(s, ObjectModels::Basket(), farPos, 1);
    Node& gem = AddModel(s, ObjectModels::Gem(), Vec3(0.22f, 0.22f, 1.85f), 1);
    auto& gemSpin = gem.AddComponent<Spin>();
    gemSpin.degreesPerSecond = 90;
    gemSpin.bob = 0.02f;
#endif

    // Waiting fruits in the basket, a row of every kind at the side.
    for (int i = 0; i < 5; ++i) {
        float a = float(i) * 1.25f;
        AddFruit(s, i, basketPos + Vec3(std::cos(a) * 0.05f, 0.06f + 0.012f * float(i % 2), std::sin(a) * 0.05f), 0.075f);
    }
    for (int i = 0; i < 8; ++i) {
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
    plus.color = Color(1, 1, 1, 0);

    // Fruits in flight with trails, one per leg, offset in time.
    for (int k = 0; k < 3; ++k) {
        Node& f = AddFruit(s, k + 2, legs[0], 0.075f);
        auto& trail = f.AddComponent<TrailRenderer>();
        trail.time = 0.22f;
        trail.startWidth = 0.04f;
        Color c = FruitColor(k + 2);
        trail.colorGradient = ColorGradient::TwoColors(Color(c.r, c.g, c.b, 0.6f), Color(c.r, c.g, c.b, 0));
        auto& fly = f.AddComponent<ArcFlight>();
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

void LoadFontAndSprites(const std::string& assetsDir) {
#ifdef FRUITARC_DEMO_MODELS
    if (!RenderSettings::Current().defaultFont) {
        auto font = std::make_shared<FontAtlas>();
        FontBakeSettings settings;
        settings.pixelHeight = 72;
        std::string error;
        std::vector<std::string> candidates;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(assetsDir) / "fonts", ec)) {
            auto ext = e.path().extension().string();
            if (ext == ".ttf" || ext == ".otf") candidates.push_back(e.path().string());
        }
        std::sort(candidates.begin(), candidates.end());
        candidates.push_back("/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf");
        candidates.push_back("/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf");
        for (const std::string& path : candidates) {
            if (FontBaker::BakeFile(path, settings, *font, &error)) {
                RenderSettings::Current().defaultFont = font;
                break;
            }
        }
    }
    for (const std::string& name : UiSprites::Names()) {
        if (SpriteRegistry::Current().Find(name)) continue;
        SpriteData sd = UiSprites::Build(name, 128);
        if (sd.image.width <= 0) continue;
        Sprite sprite;
        sprite.texture = Texture::Create(std::move(sd.image), name);
        sprite.borderLeft = float(sd.border[0]);
        sprite.borderBottom = float(sd.border[1]);
        sprite.borderRight = float(sd.border[2]);
        sprite.borderTop = float(sd.border[3]);
        sprite.borderScale = 1;
        SpriteRegistry::Current().Register(name, std::move(sprite));
    }
#else
    (void)assetsDir;
#endif
}

}  // namespace

namespace DemoScene {

void Start(Engine& engine, const std::string& assetsDir) {
    LoadFontAndSprites(assetsDir);
    engine.scenes().Register(0, "demo", Build);
    engine.scenes().LoadSceneAsync(0);
}

}  // namespace DemoScene
