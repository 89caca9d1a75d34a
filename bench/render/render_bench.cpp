// Time per rendered frame of a busy scene at 1080 x 1920, offscreen on the
// surfaceless EGL context: 200 meshes (8 meshes, every renderer with its own
// material copy), 100 billboard particles, 4 preview arcs, 6 trails, 20 UI
// texts over panels, fog, gradient background and the vignette pass.
// Counters: draw_calls and triangles per frame, allocs_per_frame (the whole
// frame: engine step and drawing; render_allocs_per_frame: drawing alone),
// and the GPU resources the timed frames made or refilled
// (textures_created_per_frame, buffers_created_per_frame, uploads_per_frame:
// 0 in a steady scene). real_time includes glFinish, so it is the
// full cost on llvmpipe (which rasterises on the CPU's other threads);
// cpu_time is the main thread's share (scene walk, batching, submission).
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"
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
#include "render/OffscreenRenderer.h"
#include "render/TestMeshes.h"

namespace {
constexpr int kWidth = 1080, kHeight = 1920;

// Motion is computed from the base position rather than added up, so it can't drift. Start() reads
// that base from the node, so the builder has to place the node before Start() runs; a position
// set later would be overwritten by the next Update().
struct Wobble : Component {
    float phase = 0;
    Vec3 base;
    void Start() override { base = node().localPosition; }
    void Update() override {
        float t = Time::time() + phase;
        node().localPosition = base + Vec3(0, 0.05f * std::sin(t * 3), 0);
        node().localRotation = Quat::Euler(0, t * 60, 0);
    }
};

ImageData Checker(int size) {
    ImageData img;
    img.width = img.height = size;
    img.rgba.resize(size_t(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Adding the two tile indices and keeping the low bit alternates 8-pixel tiles: pixel
            // (8, 0) gives 1 and grey 160, pixel (8, 8) gives 2, so bit 0 and grey 96.
            uint8_t v = uint8_t(96 + 64 * (((x / 8) + (y / 8)) & 1));
            uint8_t* p = &img.rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return img;
}

// A stand-in font: every printable ASCII glyph a solid cell of a 512 x 512
// atlas. Drawing cost is the same as a real font's (one quad per glyph).
std::shared_ptr<FontAtlas> BoxFont() {
    auto f = std::make_shared<FontAtlas>();
    f->image.width = f->image.height = 512;
    // Every byte is 255, so a glyph samples opaque white wherever its rectangle falls in the
    // atlas.
    f->image.rgba.assign(512 * 512 * 4, 255);
    f->pixelHeight = 48;
    f->ascent = 38;
    f->descent = -10;
    for (uint32_t c = 32; c < 127; ++c) {
        FontAtlas::Glyph g;
        g.codepoint = c;
        // Cells are 32 x 48, sixteen to a row. 'A' is 65, so index 33 lands in column 1, row 2, at
        // (32, 96). The 95 glyphs fill six rows, 288 pixels of the 512.
        float x = float((c - 32) % 16) * 32, y = float((c - 32) / 16) * 48;
        g.u0 = x, g.v0 = y, g.u1 = x + 26, g.v1 = y + 38;
        // A space gets x1 equal to x0, a quad of zero width, yet still moves the pen by the full
        // advance.
        g.x0 = 2, g.y0 = -34, g.x1 = c == ' ' ? 2 : 26, g.y1 = 0;
        g.advance = 28;
        f->glyphs.push_back(g);
    }
    return f;
}

// Runs inside LoadSceneNow(). Labels refer to the "panel" sprite by name, so the caller registers
// it, and sets the default font, before loading.
void BuildBusyScene(Scene& s) {
    RenderSettings::Current().fog = true;
    RenderSettings::Current().fogColor = Color(0.9f, 0.8f, 0.85f);
    // From the camera at (0, 4, -6) the middle of the nearest ball row is about 7.2 away and that
    // of the farthest about 14.7, so both fall within the fog's range.
    RenderSettings::Current().fogStartDistance = 6;
    RenderSettings::Current().fogEndDistance = 20;

    Node& camNode = s.CreateNode("camera");
    camNode.localPosition = Vec3(0, 4, -6);
    camNode.localRotation = Quat::Euler(30, 0, 0);
    Camera& cam = camNode.AddComponent<Camera>();
    cam.clearFlags = Camera::ClearFlags::Background;
    cam.backgroundMaterial = Material::Create(Shader::Background);
    auto& fx = camNode.AddComponent<CameraEffect>();
    fx.material = Material::Create(Shader::Vignette);

    std::shared_ptr<Mesh> meshes[8];
    // Each k gives different sphere arguments, from (16, 10) up to (30, 17), so the eight meshes
    // differ in detail.
    for (int k = 0; k < 8; ++k) meshes[k] = Mesh::Create(TestSphere(0.25f, 16 + 2 * k, 10 + k));
    auto matcap = Texture::Create(Checker(64));
    auto shared = Material::Create(Shader::Toon);
    auto shiny = Material::Create(Shader::Toon);
    shiny->SetTexture("_MatCap", matcap);
    shiny->EnableKeyword(ShaderKeywords::MatCap);
    for (int i = 0; i < 200; ++i) {
        Node& n = s.CreateNode("ball");
        // A grid of 20 columns by 10 rows: x runs from -5.7 to 5.7 and z from 0 to 8.1.
        n.localPosition = Vec3(float(i % 20) * 0.6f - 5.7f, 0, float(i / 20) * 0.9f);
        // Mesh and material cycle with periods 8 and 3, so neighbouring balls differ in mesh and
        // all 16 pairings occur; 67 of the 200 balls start from the shiny material.
        auto& r = n.AddComponent<MeshRenderer>(meshes[i % 8], i % 3 == 0 ? shiny : shared);
        // The colour goes to the renderer's own copy, so the two source materials keep theirs. Red
        // climbs from 0.3 to 0.93 while blue falls from 0.9 to 0.18, repeating every ten balls.
        r.material().SetMainColor(Color(0.3f + 0.07f * float(i % 10), 0.4f, 0.9f - 0.08f * float(i % 10)));
        n.AddComponent<Wobble>().phase = float(i) * 0.37f;
    }
    for (int k = 0; k < 2; ++k) {
        Node& n = s.CreateNode("particles");
        n.localPosition = Vec3(k ? 2.0f : -2.0f, 1, 3);
        auto& ps = n.AddComponent<ParticleSystem>();
        ps.maxParticles = 50;
        // The burst equals the cap, so one burst fills the system.
        ps.burstCount = 50;
        ps.startLifetime = {1e6f, 1e6f};  // stay alive: exactly 100 particles
        ps.startSpeed = {0.2f, 0.6f};
        ps.gravityModifier = 0;
        ps.playOnAwake = true;
    }
    auto lineMat = Material::Create(Shader::Unlit);
    for (int k = 0; k < 4; ++k) {
        auto& line = s.CreateNode("arc").AddComponent<LineRenderer>();
        line.sharedMaterial = lineMat;
        line.SetPositionCount(20);
        for (int j = 0; j < 20; ++j) {
            // Dividing by 19, not 20, puts the last of the 20 points exactly at t = 1. Height is 1
            // at both ends and peaks near 1.5 in the middle.
            float t = float(j) / 19;
            line.SetPosition(j, Vec3(-3 + 2 * float(k) + t, 1 + 2 * t * (1 - t), 2 + 3 * t));
        }
    }
    for (int k = 0; k < 6; ++k) {
        Node& n = s.CreateNode("trail");
        n.localPosition = Vec3(float(k) - 2.5f, 0.5f, 1);
        n.AddComponent<TrailRenderer>();
        n.AddComponent<Wobble>().phase = float(k);
    }
    Canvas& canvas = UiBuild::CreateCanvas(s, "canvas");
    for (int i = 0; i < 20; ++i) {
        // Two columns centred at x = -250 and 250, ten rows from y = -800 to 730. Panels of 460 x
        // 130 on a 500 x 170 pitch leave gaps of 40, so they don't overlap.
        UIRect& r = UiBuild::CreateRect(canvas.node(), "label", {float(i % 2) * 500 - 250, float(i / 2) * 170 - 800},
                                        {460, 130});
        r.node().AddComponent<UIImage>().sprite = "panel";
        UIRect& t = UiBuild::CreateStretchedRect(r.node(), "text");
        UIText& text = t.node().AddComponent<UIText>();
        text.text = "SCORE " + std::to_string(1000 + i * 37);
        text.fontSize = 60;
        text.color = Color(0.3f, 0.2f, 0.4f);
    }
}

void BM_BusySceneFrame(benchmark::State& state) {
    // Static because the library may call this function several times while settling on an
    // iteration count; the GL context is kept, while engine and scene are rebuilt on each call.
    static OffscreenRenderer* gpu = nullptr;
    if (!gpu) {
        gpu = new OffscreenRenderer();
        std::string error;
        if (!gpu->Create(kWidth, kHeight, error)) {
            state.SkipWithError(("no offscreen GL: " + error).c_str());
            return;
        }
    }
    EngineConfig config;
    config.seed = 1;
    config.screen = {kWidth, kHeight, 320, {}};
    Engine engine(std::move(config));
    RenderSettings::Current().defaultFont = BoxFont();
    Sprite panel;
    ImageData img = Checker(64);
    panel.texture = Texture::Create(img);
    // Sixteen pixels is two whole checker tiles, so the border cuts fall on tile edges.
    panel.borderLeft = panel.borderRight = panel.borderTop = panel.borderBottom = 16;
    SpriteRegistry::Current().Register("panel", panel);
    engine.scenes().Register(0, "busy", BuildBusyScene);
    engine.scenes().LoadSceneNow(0);
    float time = 0;
    long long renderAllocs = 0;
    long long texturesCreated = 0, buffersCreated = 0, uploads = 0;
    // One frame, shared by warm-up and timed loop. The allocation count is sampled after the
    // engine step, so renderAllocs covers Render() alone. Stats are summed each frame, and
    // Finish() comes last so the GPU's work is paid for within the same iteration.
    auto frame = [&] {
        engine.Frame(1.0 / 60.0);
        time += 1.0f / 60;
        long long before = AllocCount();
        gpu->Render(time, 1.0f / 60);
        renderAllocs += AllocCount() - before;
        const RenderStats& st = gpu->renderer().stats();
        texturesCreated += st.texturesCreated;
        buffersCreated += st.buffersCreated;
        uploads += st.uploads;
        gpu->Finish();
    };
    for (int i = 0; i < 30; ++i) frame();  // warm up: uploads, pool growth

    long long frames = 0;
    long long allocsBefore = AllocCount();
    renderAllocs = 0;
    // The warm-up frames went through the same lambda and added to these sums, so they are cleared
    // here; otherwise 30 frames of setup would leak into the averages.
    texturesCreated = buffersCreated = uploads = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // These five counters describe the last frame drawn, not an average; the per-frame ones below
    // divide sums by the timed frame count.
    const RenderStats& st = gpu->renderer().stats();
    state.counters["draw_calls"] = st.drawCalls;
    state.counters["triangles"] = st.triangles;
    state.counters["mesh_instances"] = st.meshInstances;
    state.counters["particles"] = st.particles;
    state.counters["ui_quads"] = st.uiQuads;
    state.counters["allocs_per_frame"] = frames ? double(AllocCount() - allocsBefore) / double(frames) : 0;
    state.counters["render_allocs_per_frame"] = frames ? double(renderAllocs) / double(frames) : 0;
    state.counters["textures_created_per_frame"] = frames ? double(texturesCreated) / double(frames) : 0;
    state.counters["buffers_created_per_frame"] = frames ? double(buffersCreated) / double(frames) : 0;
    state.counters["uploads_per_frame"] = frames ? double(uploads) / double(frames) : 0;
}
// Wall time decides how many iterations run, since main-thread time misses the rasteriser's
// threads. At 10 ms a frame, two seconds means roughly 200 frames.
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
