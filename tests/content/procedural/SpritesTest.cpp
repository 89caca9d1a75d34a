#include <gtest/gtest.h>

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
    EXPECT_GE(SpriteRaster::AlphaAt(s.image, GetParam().inside), 250);
    EXPECT_EQ(SpriteRaster::AlphaAt(s.image, GetParam().outside), 0);
}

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
        uint8_t a = circle.image.rgba[(64 * 128 + x) * 4 + 3];
        partial += a > 5 && a < 250;
    }
    EXPECT_GT(partial, 0);   // anti-aliased ...
    EXPECT_LE(partial, 4);   // ... over about a pixel at each edge
    for (const char* name : {"panel", "button", "bar"}) {
        SpriteData s = UiSprites::Build(name, 128);
        // left, bottom, right, top: opposite borders never overlap
        for (int i = 0; i < 4; ++i) EXPECT_GT(s.border[i], 0) << name;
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
    EXPECT_NEAR(SpriteRaster::AlphaAt(sdf, {0.5f, 0}), 128, 12);
    EXPECT_EQ(SpriteRaster::AlphaAt(sdf, {0.9f, 0.9f}), 0);
}

TEST(Matcaps, LitFromTheUpperLeft) {
    for (const std::string& name : Matcaps::Names()) {
        ImageData m = Matcaps::Build(name, 64);
        ASSERT_EQ(m.width, 64) << name;
        auto lum = [&](int x, int y) { return m.rgba[(static_cast<size_t>(y) * 64 + x) * 4]; };
        EXPECT_GT(lum(20, 20), lum(44, 44)) << name;
        EXPECT_EQ(m.rgba[3], 255);
    }
    EXPECT_TRUE(Matcaps::Build("nope").rgba.empty());
}
}  // namespace
