/*
 * Checks the generated 2D images: UI sprites, a distance field, the layer rasteriser and the
 * matcaps. Shapes are signed distance functions, negative inside, over a space with its origin in
 * the middle of the image, y pointing up and 1 equal to half the shorter side, whereas image rows
 * run from the top down. The sprite probes look at single points, while the rasteriser is compared
 * byte for byte with EveryPixel, a slow reference that has to use the same formulas and rounding
 * as SpriteRaster::Render.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <string>
#include <vector>

#include "content/procedural/Matcaps.h"
#include "content/procedural/SpriteRaster.h"
#include "content/procedural/UiSprites.h"

namespace {
struct Probe {
    const char* sprite;
    Vec2 inside;
    Vec2 outside;
};

// One point well inside the drawn shape and one that must stay clear,
// chosen where the shapes differ from a plain blob (holes, gaps, arms).
class SpriteShapes : public ::testing::TestWithParam<Probe> {};

TEST_P(SpriteShapes, AreFilledInsideAndClearOutside) {
    SpriteData s = UiSprites::Build(GetParam().sprite, 128);
    ASSERT_EQ(s.image.width, 128);
    // The inside may fall a little short of full alpha, but the outside must be exactly clear.
    EXPECT_GE(SpriteRaster::AlphaAt(s.image, GetParam().inside), 250);
    EXPECT_EQ(SpriteRaster::AlphaAt(s.image, GetParam().outside), 0);
}

// The last argument names each case after its sprite. GoogleTest needs these names to be unique
// and made of letters, digits and underscores, so a second probe for the same sprite would need
// another naming scheme. The on and off variants share a point, filled in one and clear in the
// other, so swapped icons fail.
INSTANTIATE_TEST_SUITE_P(
    UiSprites, SpriteShapes,
    ::testing::Values(Probe{"panel", {0.9f, 0}, {0.99f, 0.99f}}, Probe{"circle", {0, 0}, {0.8f, 0.8f}},
                      Probe{"star", {0, 0}, {0.47f, 0.61f}},  // between two arms
                      Probe{"check", {-0.18f, -0.42f}, {0, 0.5f}}, Probe{"gear", {0.45f, 0}, {0, 0}},  // hub hole
                      Probe{"lock", {0.4f, -0.5f}, {0, -0.25f}},  // keyhole
                      Probe{"sound_on", {0.2f, 0}, {0.75f, 0.75f}}, Probe{"sound_off", {0.475f, 0}, {0.2f, 0}},
                      Probe{"vibration_on", {0.625f, 0.26f}, {0, 0}}, Probe{"vibration_off", {0, 0.56f}, {0.625f, 0.26f}},
                      Probe{"gem", {0, 0}, {0, 0.9f}}, Probe{"key", {-0.24f, -0.24f}, {-0.41f, -0.41f}}  /* ring hole */,
                      Probe{"chest", {0, -0.3f}, {0, 0.95f}}, Probe{"arrow", {-0.5f, 0}, {-0.5f, 0.4f}}),
    [](const ::testing::TestParamInfo<Probe>& info) { return std::string(info.param.sprite); });

TEST(UiSprites, EdgesAreCrispAndStretchableSpritesHaveBorders) {
    SpriteData circle = UiSprites::Build("circle", 128);
    int partial = 0;
    for (int x = 0; x < 128; ++x) {
        // Alpha along row 64, next to the centre line, where the scan crosses the outline once on
        // the left and once on the right. The limit of 4 below therefore allows two soft pixels
        // per crossing.
        uint8_t a = circle.image.rgba[(64 * 128 + x) * 4 + 3];
        partial += a > 5 && a < 250;
    }
    EXPECT_GT(partial, 0);   // anti-aliased ...
    EXPECT_LE(partial, 4);   // ... over about a pixel at each edge
    for (const char* name : {"panel", "button", "bar"}) {
        SpriteData s = UiSprites::Build(name, 128);
        // left, bottom, right, top: opposite borders never overlap
        for (int i = 0; i < 4; ++i) EXPECT_GT(s.border[i], 0) << name;
        // If opposite borders added up to more than the image, no middle part would be left to
        // stretch.
        EXPECT_LE(s.border[0] + s.border[2], s.image.width) << name;
        EXPECT_LE(s.border[1] + s.border[3], s.image.height) << name;
    }
    EXPECT_EQ(UiSprites::Build("bar", 128).image.width, 4 * UiSprites::Build("bar", 128).image.height);
    for (const std::string& name : UiSprites::Names()) EXPECT_FALSE(UiSprites::Build(name, 32).image.rgba.empty()) << name;
    EXPECT_TRUE(UiSprites::Build("nope").image.rgba.empty());
}

TEST(SpriteRaster, DistanceFieldIsHalfOnTheEdge) {
    Sdf::Shape disc = [](Vec2 p) { return Sdf::Circle(p, {}, 0.5f); };
    ImageData sdf = SpriteRaster::RenderDistanceField(64, 64, disc, 0.25f);
    EXPECT_EQ(SpriteRaster::AlphaAt(sdf, {0, 0}), 255);
    // With 64 pixels the nearest centres lie at 0.484 and 0.516, not on the edge at 0.5, so the
    // value can only be near the midpoint. The other two points are farther from the edge than the
    // 0.25 passed in, and are saturated.
    EXPECT_NEAR(SpriteRaster::AlphaAt(sdf, {0.5f, 0}), 128, 12);
    EXPECT_EQ(SpriteRaster::AlphaAt(sdf, {0.9f, 0.9f}), 0);
}

// The rasteriser settles whole blocks far from every edge at once; the
// pixels must come out as a plain evaluation of every layer at every pixel
// makes them, including for steep shapes (a stretched polygon, the ellipse
// approximation of tiny seeds), blurred edges and odd image sizes.
ImageData EveryPixel(int width, int height, const std::vector<SpriteLayer>& layers) {
    ImageData img;
    img.width = width;
    img.height = height;
    // Half the shorter side, so shapes keep their proportions in images that are not square. At 37
    // x 53 the unit is 18.5 pixels and y runs to about 1.4 at the top row.
    float unit = static_cast<float>(std::min(width, height)) * 0.5f;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Samples at the pixel's centre; y is negated because row 0 is the top.
            Vec2 p{(static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f) / unit,
                   (static_cast<float>(height) * 0.5f - static_cast<float>(y) - 0.5f) / unit};
            // Gradient position, 0 in the top row and 1 in the bottom one. An image one row high
            // would divide by zero, so it takes the top colour.
            float fy = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
            float r = 0, g = 0, b = 0, a = 0;
            for (const SpriteLayer& layer : layers) {
                // Coverage is one half on the outline and ramps over one pixel plus the blur. At
                // 128 pixels a pixel is 1/64, so a sharp shape is fully covered from 1/128 inside.
                float cover = std::clamp(0.5f - layer.shape(p) / (1.0f / unit + layer.blur), 0.0f, 1.0f);
                if (cover <= 0) continue;
                Color c = Color::Lerp(layer.top, layer.bottom, fy);
                // Blends the layer over what is already there, with colours not multiplied by
                // alpha. Half alpha over half alpha gives 0.75, and the new colour weighs 0.5 /
                // 0.75, two thirds. The check on outA avoids 0 / 0 when both are fully
                // transparent.
                float sa = c.a * cover, outA = sa + a * (1 - sa);
                if (outA > 0) {
                    r = (c.r * sa + r * a * (1 - sa)) / outA;
                    g = (c.g * sa + g * a * (1 - sa)) / outA;
                    b = (c.b * sa + b * a * (1 - sa)) / outA;
                }
                a = outA;
            }
            for (float v : {r, g, b, a}) img.rgba.push_back(byte(v));
        }
    return img;
}

TEST(SpriteRaster, BlocksMatchAnEvaluationAtEveryPixel) {
    auto star = Sdf::StarPoints({0, 0}, 6, 0.5f, 0.16f);
    // Stretching y by 1.8 makes the field up to 1.8 times as steep, and the factor 0.6 brings that
    // to 1.08, still steeper than a true distance. A block skipped on the assumption of slope 1
    // could miss an edge here.
    Sdf::Shape crown = [star](Vec2 p) { return Sdf::Polygon(Vec2{p.x, (p.y - 0.2f) * 1.8f}, star) * 0.6f; };
    Sdf::Shape seeds = [](Vec2 p) {
        float d = 1e9f;
        for (int i = -3; i <= 3; ++i) d = Sdf::Union(d, Sdf::Ellipse(p, {0.26f * static_cast<float>(i), -0.4f}, {0.035f, 0.055f}));
        return d;
    };
    Sdf::Shape ring = [](Vec2 p) { return Sdf::Outline(Sdf::Ellipse(p, {}, {0.9f, 0.3f}), 0.1f); };
    std::vector<SpriteLayer> layers = {
        SpriteLayer::Gradient(ring, {1, 0.2f, 0.1f}, {0.2f, 0.1f, 1}), SpriteLayer::Fill(crown, {0.3f, 0.8f, 0.2f, 0.7f}),
        SpriteLayer::Fill(seeds, {0.1f, 0.1f, 0.1f}), {UiSprites::MonoShape("rays"), {1, 1, 1, 0.5f}, {1, 1, 1, 0.2f}, 0.03f}};
    for (auto [w, h] : {std::pair{128, 128}, {37, 53}, {130, 17}, {1, 1}}) {
        EXPECT_EQ(SpriteRaster::Render(w, h, layers).rgba, EveryPixel(w, h, layers).rgba) << w << "x" << h;
        // Names without a single-colour shape return an empty function and are skipped.
        for (const std::string& name : UiSprites::Names())
            if (Sdf::Shape shape = UiSprites::MonoShape(name)) {
                std::vector<SpriteLayer> mono = {SpriteLayer::Fill(shape, Color::White())};
                EXPECT_EQ(SpriteRaster::Render(w, h, mono).rgba, EveryPixel(w, h, mono).rgba) << name << " " << w << "x" << h;
            }
    }
}

TEST(Matcaps, LitFromTheUpperLeft) {
    for (const std::string& name : Matcaps::Names()) {
        ImageData m = Matcaps::Build(name, 64);
        ASSERT_EQ(m.width, 64) << name;
        // Reads only the red byte as brightness. Rows count from the top, so (20, 20) is up and
        // left of the centre and (44, 44) about as far down and right.
        auto lum = [&](int x, int y) { return m.rgba[(static_cast<size_t>(y) * 64 + x) * 4]; };
        EXPECT_GT(lum(20, 20), lum(44, 44)) << name;
        // Alpha of the top left pixel: the image is opaque even in its corner.
        EXPECT_EQ(m.rgba[3], 255);
    }
    EXPECT_TRUE(Matcaps::Build("nope").rgba.empty());
}
}  // namespace
