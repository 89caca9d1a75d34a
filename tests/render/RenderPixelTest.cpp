// Offscreen frames of small fixture scenes, checked by pixel facts rather
// than golden images (llvmpipe and browsers differ by a little per channel).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/desktop/PngFile.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh3D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "render/OffscreenRenderer.h"
#include "render/TestMeshes.h"

namespace {
// A quarter of a 1080 x 1920 canvas in each direction, so one pixel covers four canvas units.
constexpr int kW = 270, kH = 480;

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

// Rows are stored top first, four bytes to a pixel, and alpha is dropped. Pixel (135, 240) of a
// 270-wide image starts at byte (240 * 270 + 135) * 4 = 259740. The coordinates must lie inside
// the image.
Rgb At(const ImageData& img, int x, int yFromTop) {
    const uint8_t* p = &img.rgba[(size_t(yFromTop) * size_t(img.width) + size_t(x)) * 4];
    return {p[0], p[1], p[2]};
}

// The tolerance is in steps of 0..255, not in the 0..1 of Color: a wanted 0.9 is 229.5, so a
// tolerance of 6 accepts 224 to 235.
void ExpectNear(Rgb got, Color want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r * 255, tolerance) << where;
    EXPECT_NEAR(got.g, want.g * 255, tolerance) << where;
    EXPECT_NEAR(got.b, want.b * 255, tolerance) << where;
}

// One engine and one renderer for the whole suite (a GL context is slow to
// make); each test builds its own scene.
class RenderPixelTest : public ::testing::Test {
protected:
    // A failure here is only remembered: gpu_ goes back to null and the message is kept, so that
    // SetUp can fail each test with the reason.
    static void SetUpTestSuite() {
        gpu_ = new OffscreenRenderer();
        std::string error;
        if (!gpu_->Create(kW, kH, error)) {
            setupError_ = error;
            delete gpu_;
            gpu_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete gpu_;
        gpu_ = nullptr;
    }

    void SetUp() override {
        // A fatal failure here makes googletest skip the test body but still run TearDown, where
        // resetting the empty engine_ does nothing.
        ASSERT_NE(gpu_, nullptr) << "no offscreen GL context: " << setupError_;
        EngineConfig cfg;
        // The fixed seed makes the engine's random draws repeat from run to run, and the screen
        // has the framebuffer's size, so layout and pixels agree.
        cfg.seed = 1;
        cfg.screen = {kW, kH, 160, {}};
        engine_ = std::make_unique<Engine>(std::move(cfg));
    }
    void TearDown() override { engine_.reset(); }

    // Builds the scene, runs one frame so every component is live, renders.
    ImageData Draw(std::function<void(Scene&)> build) {
        engine_->scenes().Register(1, "fixture", std::move(build));
        engine_->scenes().LoadSceneNow(1);
        engine_->Frame(1.0 / 60);
        // The default time of 0 is passed on every call, so what is drawn does not depend on when
        // the test runs.
        gpu_->Render();
        ImageData img = gpu_->Read();
        // FRUITARC_RENDER_DUMP=dir keeps each test's frame for a look.
        if (const char* dir = std::getenv("FRUITARC_RENDER_DUMP"))
            WritePng(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png", img);
        return img;
    }

    // A camera at the origin looking along +z, clearing to a gradient.
    static Camera& AddCamera(Scene& s, Color top, Color bottom) {
        Node& n = s.CreateNode("camera");
        Camera& c = n.AddComponent<Camera>();
        c.clearFlags = Camera::ClearFlags::Background;
        c.backgroundMaterial = Material::Create(Shader::Background);
        c.backgroundMaterial->SetColor("_TopColor", top);
        c.backgroundMaterial->SetColor("_BottomColor", bottom);
        // The angle is vertical, and the sample points in the tests are derived from it. At depth
        // 5 the half height is 5 * tan(20°) = 1.82 units for 240 pixels, or about 132 pixels per
        // unit. Changing the angle moves all of those points.
        c.fieldOfView = 40;
        return c;
    }

    // Each call makes a mesh of its own, while the material may be shared between spheres. The
    // renderer is returned so that a test can reach its node, for example to set a layer.
    static MeshRenderer& AddSphere(Scene& s, Vec3 at, std::shared_ptr<Material> m, float radius = 1) {
        Node& n = s.CreateNode("sphere");
        n.localPosition = at;
        auto& r = n.AddComponent<MeshRenderer>(Mesh::Create(TestSphere(radius)), std::move(m));
        return r;
    }

    // Owned by the suite hooks rather than by a test, so the renderer and its GPU resources carry
    // over from one test to the next.
    static inline OffscreenRenderer* gpu_ = nullptr;
    static inline std::string setupError_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(RenderPixelTest, BackgroundGradientHasItsColoursAtTheEdges) {
    const Color top(0.9f, 0.3f, 0.1f), bottom(0.1f, 0.2f, 0.8f);
    ImageData img = Draw([&](Scene& s) { AddCamera(s, top, bottom); });
    ExpectNear(At(img, kW / 2, 0), top, 6, "top row");
    ExpectNear(At(img, kW / 2, kH - 1), bottom, 6, "bottom row");
    // In between it is a blend, not either end.
    Rgb mid = At(img, kW / 2, kH / 2);
    // Red runs from 229 at the top to 25 at the bottom, so the middle has to fall between 65 and
    // 189.
    EXPECT_LT(mid.r, int(top.r * 255) - 40);
    EXPECT_GT(mid.r, int(bottom.r * 255) + 40);
}

TEST_F(RenderPixelTest, LitSphereIsBrighterOnTheLightSideThanInShadow) {
    auto toon = Material::Create(Shader::Toon);
    toon->SetColor("_Color", Color(0.9f, 0.2f, 0.2f));
    toon->SetColor("_HColor", Color(1, 1, 1));
    toon->SetColor("_SColor", Color(0.35f, 0.3f, 0.45f));
    ImageData img = Draw([&](Scene& s) {
        AddCamera(s, Color(0, 0, 0), Color(0, 0, 0));
        AddSphere(s, Vec3(0, 0, 5), toon);
        RenderSettings::Current().lightDirection = Vec3(0, -1, 0);  // straight down
    });
    // The sphere covers the centre; sample near its top and bottom rims.
    Rgb centre = At(img, kW / 2, kH / 2);
    // At depth 5 the unit sphere is drawn with a radius of about 134 pixels, so both samples 60
    // pixels from the centre hit it, one where the surface tilts up to the light and one where it
    // tilts away.
    Rgb upper = At(img, kW / 2, kH / 2 - 60);
    Rgb lower = At(img, kW / 2, kH / 2 + 60);
    EXPECT_GT(centre.Sum(), 60) << "sphere drawn at the centre";
    EXPECT_GT(upper.r, lower.r + 60) << "light side brighter than shadow side";
    EXPECT_GT(upper.r, upper.g + 80) << "the sphere keeps its red";
}

TEST_F(RenderPixelTest, FogTintsAFarObjectButNotANearOne) {
    auto white = Material::Create(Shader::Unlit);
    white->SetColor("_Color", Color(1, 1, 1));
    const Color fog(0.2f, 0.8f, 0.3f);
    ImageData img = Draw([&](Scene& s) {
        AddCamera(s, Color(0, 0, 0), Color(0, 0, 0));
        // Both spheres use the same white material, so distance alone can make them differ. This
        // one ends before the fog starts at 8; the front of the far one, at depth 36, is three
        // quarters of the way from 8 to 45.
        AddSphere(s, Vec3(-0.5f, 0, 6), white, 0.6f);  // near: left
        AddSphere(s, Vec3(5, 0, 40), white, 4.0f);     // far: right
        RenderSettings::Current().fog = true;
        RenderSettings::Current().fogColor = fog;
        RenderSettings::Current().fogStartDistance = 8;
        RenderSettings::Current().fogEndDistance = 45;
    });
    // Depth 6 gives about 110 pixels per unit, so x -0.5 is 55 pixels left of the centre. Depth 40
    // gives about 16.5, so x 5 is some 82 pixels to the right.
    Rgb nearPx = At(img, kW / 2 - 55, kH / 2);
    Rgb farPx = At(img, kW / 2 + 81, kH / 2);
    ExpectNear(nearPx, Color(1, 1, 1), 4, "near sphere stays white");
    // Red is 255 for plain white and 51 for pure fog, so a value under 150 means that fog makes up
    // more than half of the pixel.
    EXPECT_LT(farPx.r, 150) << "far sphere mostly fog";
    EXPECT_GT(farPx.g, farPx.r + 60) << "far sphere tinted green";
}

TEST_F(RenderPixelTest, UiImageIsDrawnOverThe3DView) {
    auto toon = Material::Create(Shader::Toon);
    const Color magenta(1, 0, 1);
    ImageData img = Draw([&](Scene& s) {
        AddCamera(s, Color(0, 0, 0), Color(0, 0, 0));
        AddSphere(s, Vec3(0, 0, 5), toon);
        Canvas& canvas = UiBuild::CreateCanvas(s, "canvas");
        UIRect& r = UiBuild::CreateRect(canvas.node(), "patch", {0, 0}, {200, 200});
        UIImage& image = r.node().AddComponent<UIImage>();
        image.color = magenta;
    });
    // The patch is 200 canvas units wide at the centre: 50 pixels here.
    ExpectNear(At(img, kW / 2, kH / 2), magenta, 3, "centre under the patch");
    // The patch reaches 25 pixels from the centre and the sphere about 134, so 40 is past the one
    // and still on the other. Magenta and the background have no green, which leaves the sphere as
    // its source.
    Rgb beside = At(img, kW / 2 + 40, kH / 2);
    EXPECT_GT(beside.g, 100) << "the sphere shows next to the patch";
}
TEST_F(RenderPixelTest, JuiceFillsTheMeshUpToItsFillAmount) {
    auto juice = Material::Create(Shader::Juice);
    // Every colour of the liquid is the same orange, so the checks hold whichever of them shades
    // the sampled pixel.
    juice->SetColor("_TopColor", Color(1, 0.6f, 0));
    juice->SetColor("_BottomColor", Color(1, 0.6f, 0));
    juice->SetColor("_CapColor", Color(1, 0.6f, 0));
    for (const char* p : {"_PieceColor1", "_PieceColor2", "_PieceColor3", "_PieceColor4"})
        juice->SetColor(p, Color(1, 0.6f, 0));
    juice->SetFloat("_FillAmount", 0.5f);
    juice->SetFloat("_Speed", 0);
    ImageData img = Draw([&](Scene& s) {
        AddCamera(s, Color(0, 0, 1), Color(0, 0, 1));
        AddSphere(s, Vec3(0, 0, 5), juice);
    });
    // Both samples lie inside the sphere's outline, on either side of the half-full level. The
    // upper one must show the blue background through the mesh, not merely beside it.
    Rgb low = At(img, kW / 2, kH / 2 + 60);
    Rgb high = At(img, kW / 2, kH / 2 - 60);
    EXPECT_GT(low.r, 180) << "liquid below the fill line";
    EXPECT_LT(low.b, 60);
    ExpectNear(high, Color(0, 0, 1), 4, "empty above the fill line");
}

TEST_F(RenderPixelTest, RenderersWithTheirOwnColoursShareOneDrawCall) {
    auto shared = Material::Create(Shader::Toon);
    auto mesh = Mesh::Create(TestSphere(0.2f, 12, 8));
    Draw([&](Scene& s) {
        AddCamera(s, Color(0, 0, 0), Color(0, 0, 0));
        for (int i = 0; i < 60; ++i) {
            Node& n = s.CreateNode("ball");
            // The integer division picks the row: ball 37 is in column 7 of row 3, at (1.25,
            // 0.25). At depth 8 the view is only about 1.64 units wide to each side, so the
            // columns at x -2.25 and 2.25 are off screen, yet they belong to the 60 instances
            // expected below.
            n.localPosition = Vec3(float(i % 10) * 0.5f - 2.25f, float(i / 10) * 0.5f - 1.25f, 8);
            // The mesh and the material are the same objects for all the balls, and only the
            // colour set through material() differs. That colour must not split the batch.
            auto& r = n.AddComponent<MeshRenderer>(mesh, shared);
            r.material().SetMainColor(Color(float(i) / 60, 0.5f, 1 - float(i) / 60));
        }
    });
    const RenderStats& st = gpu_->renderer().stats();
    EXPECT_EQ(st.meshInstances, 60);
    EXPECT_EQ(st.drawCalls, 2) << "background + one instanced draw";
}

TEST_F(RenderPixelTest, AnOverlayCameraDrawsItsLayerOverTheUi) {
    auto green = Material::Create(Shader::Unlit);
    green->SetColor("_Color", Color(0, 1, 0));
    constexpr int kShowcaseLayer = 8;
    ImageData img = Draw([&](Scene& s) {
        Camera& main = AddCamera(s, Color(0, 0, 0), Color(0, 0, 0));
        // The two masks are complements, so the sphere is drawn by the overlay camera alone and
        // the panel cannot hide a copy drawn by the main one.
        main.cullingMask = ~(1u << kShowcaseLayer);
        Canvas& canvas = UiBuild::CreateCanvas(s, "canvas");
        UIRect& r = UiBuild::CreateStretchedRect(canvas.node(), "panel");
        r.node().AddComponent<UIImage>().color = Color(1, 0, 0);
        Node& camNode = s.CreateNode("showcase camera");
        Camera& overlay = camNode.AddComponent<Camera>();
        // The colour already drawn has to stay, or the panel would be missing from the corner that
        // is sampled below.
        overlay.clearFlags = Camera::ClearFlags::Depth;
        overlay.drawOverUi = true;
        overlay.cullingMask = 1u << kShowcaseLayer;
        overlay.fieldOfView = 40;
        MeshRenderer& glass = AddSphere(s, Vec3(0, 0, 5), green, 0.5f);
        glass.node().layer = kShowcaseLayer;
    });
    ExpectNear(At(img, kW / 2, kH / 2), Color(0, 1, 0), 3, "showcase object over the panel");
    ExpectNear(At(img, 5, 5), Color(1, 0, 0), 3, "panel elsewhere");
}

TEST_F(RenderPixelTest, CameraEffectVignetteDarkensTheCornersOnly) {
    ImageData img = Draw([&](Scene& s) {
        // A plain white background means that any darkening comes from the effect.
        Camera& cam = AddCamera(s, Color(1, 1, 1), Color(1, 1, 1));
        auto& fx = cam.node().AddComponent<CameraEffect>();
        fx.material = Material::Create(Shader::Vignette);
        fx.material->SetColor("_Color", Color(0, 0, 0));
        fx.material->SetFloat("_Strength", 0.8f);
        fx.material->SetFloat("_Radius", 0.5f);
    });
    ExpectNear(At(img, kW / 2, kH / 2), Color(1, 1, 1), 3, "centre untouched");
    EXPECT_LT(At(img, 1, 1).Sum(), 3 * 150) << "corner darkened";
}
TEST_F(RenderPixelTest, ParticlesDrawAsDotsOrAsCopiesOfTheirMesh) {
    auto yellow = Material::Create(Shader::Unlit);
    yellow->SetColor("_Color", Color(1, 1, 0));
    ImageData img = Draw([&](Scene& s) {
        AddCamera(s, Color(0, 0, 0), Color(0, 0, 0));
        for (int k = 0; k < 2; ++k) {
            Node& n = s.CreateNode("fx");
            n.localPosition = Vec3(k ? 0.8f : -0.8f, 0, 5);
            auto& ps = n.AddComponent<ParticleSystem>();
            // With no speed and no spawn radius the single particle stays at its node, where the
            // samples expect it: x 0.8 at depth 5 is 105 pixels from the centre.
            ps.startSpeed = {0, 0};
            ps.shapeRadius = 0;
            ps.burstCount = 1;
            ps.startSize = {0.8f, 0.8f};
            ps.SetStartColor(Color(0, 1, 1));
            if (k) {  // right: a mesh particle
                ps.renderMode = ParticleSystem::RenderMode::Mesh;
                ps.mesh = Mesh::Create(TestSphere(0.5f));
                ps.sharedMaterial = yellow;
            }
            ps.Play();
        }
    });
    // Colours multiply: cyan dot on the left, yellow x cyan = green sphere on the right.
    Rgb dot = At(img, kW / 2 - 105, kH / 2);
    Rgb piece = At(img, kW / 2 + 105, kH / 2);
    EXPECT_GT(dot.g, 150);
    EXPECT_GT(dot.b, 150);
    EXPECT_LT(dot.r, 30);
    ExpectNear(piece, Color(0, 1, 0), 4, "mesh particle");
}

TEST_F(RenderPixelTest, FrameStatisticsCountGpuResourcesMadeAndRefilled) {
    auto mesh = Mesh::Create(TestSphere(0.5f, 12, 8));
    Draw([&](Scene& s) {
        AddCamera(s, Color(0, 0, 0), Color(0, 0, 0));
        Node& n = s.CreateNode("sphere");
        n.localPosition = Vec3(0, 0, 5);
        n.AddComponent<MeshRenderer>(mesh, Material::Create(Shader::Unlit));
    });
    // The counters belong to the last rendered frame, so these values must be checked before the
    // next Render.
    const RenderStats& first = gpu_->renderer().stats();
    EXPECT_EQ(first.buffersCreated, 2) << "the new mesh's vertex and index buffers";
    EXPECT_GE(first.uploads, 1);

    // A steady frame makes and fills nothing.
    engine_->Frame(1.0 / 60);
    gpu_->Render();
    EXPECT_EQ(gpu_->renderer().stats().texturesCreated, 0);
    EXPECT_EQ(gpu_->renderer().stats().buffersCreated, 0);
    EXPECT_EQ(gpu_->renderer().stats().uploads, 0);

    // Changed data is refilled into the buffers the mesh already has.
    mesh->SetData(TestSphere(0.4f, 12, 8));
    engine_->Frame(1.0 / 60);
    gpu_->Render();
    EXPECT_EQ(gpu_->renderer().stats().buffersCreated, 0);
    EXPECT_EQ(gpu_->renderer().stats().uploads, 1);
}
}  // namespace

namespace {
// A font whose glyphs are solid boxes, enough to draw a 3D text.
std::shared_ptr<FontAtlas> BoxFont() {
    auto f = std::make_shared<FontAtlas>();
    f->image.width = f->image.height = 256;
    // Every texel is opaque white, so a glyph comes out as a filled box wherever its rectangle
    // lies in the atlas.
    f->image.rgba.assign(size_t(256) * 256 * 4, 255);
    f->pixelHeight = 48;
    f->ascent = 38;
    f->descent = -10;
    // Codes 32 to 126 are the printable ASCII characters. They share one rectangle, and an advance
    // of 28 around a box from x 2 to 26 leaves a gap of 4 between neighbours.
    for (uint32_t c = 32; c < 127; ++c) {
        FontAtlas::Glyph g;
        g.codepoint = c;
        g.u0 = 0, g.v0 = 0, g.u1 = 26, g.v1 = 38;
        g.x0 = 2, g.y0 = -34, g.x1 = 26, g.y1 = 0;
        g.advance = 28;
        f->glyphs.push_back(g);
    }
    return f;
}
}  // namespace

// The font's GPU texture is made once, whether the default font is owned or
// only borrowed (a pointer into content that outlives the renderer), and
// made again only when the atlas's pixels change.
TEST_F(RenderPixelTest, ThreeDTextMakesItsFontTextureOnceAndAgainOnlyWhenThePixelsChange) {
    for (const bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned font" : "borrowed font");
        // Each pass has a new atlas, so the second one cannot pass on the texture of the first.
        // This pointer must stay alive for the whole pass, since it is the only owner in the
        // borrowed case.
        std::shared_ptr<FontAtlas> font = BoxFont();
        // The borrowed form aliases an empty shared_ptr: it points at the atlas but has no control
        // block, so a weak_ptr made from it counts as expired at once. A texture cache that judged
        // a font's life that way would make the texture again every frame.
        RenderSettings::Current().defaultFont =
            owned ? std::shared_ptr<const FontAtlas>(font)
                  : std::shared_ptr<const FontAtlas>(std::shared_ptr<const void>(), font.get());
        Draw([](Scene& s) {
            AddCamera(s, Color(0, 0, 0), Color(0, 0, 0));
            Node& n = s.CreateNode("text");
            n.localPosition = Vec3(0, 0, 5);
            n.AddComponent<TextMesh3D>().text = "+1";
        });
        const RenderStats& stats = gpu_->renderer().stats();
        auto frame = [&] {
            engine_->Frame(1.0 / 60);
            gpu_->Render();
            // Without this check a text that was not drawn at all would also report no new
            // textures and pass.
            EXPECT_GE(stats.drawCalls, 2) << "the background and the text";
            return stats.texturesCreated;
        };
        // Draw has already rendered the first frame, which may create the texture, so the count
        // starts at frame 2.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(), 0) << "frame " << i + 2;

        // The settings hold a const view of this same atlas, so the edit reaches the renderer
        // without a new assignment. The version has to go up along with the pixels, as it is what
        // marks them as changed.
        font->image.rgba[3] = 0;
        ++font->version;
        EXPECT_GE(frame(), 1) << "the changed atlas is uploaded again";
        // The new version must be taken in once, not uploaded again on each later frame.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(frame(), 0);
    }
}
