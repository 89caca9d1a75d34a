#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/AssetsDir.h"
#include "content/procedural/FontBaker.h"
#include "content/procedural/ProceduralLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextMesh3D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"
#include "ui/TextPool.h"

namespace {

// Owns the fade routines, as the game controller does.
class Runner : public Component {};

struct TextPoolTest : ::testing::Test {
    EngineFixture f;
    TextPool pool;
    Runner* runner = nullptr;

    void SetUp() override {
        pool.CreatePool(f.scene(), 5);
        pool.speed = 1;
        pool.yOffset = 1;
        pool.Setup();
        runner = &f.scene().CreateNode("runner").AddComponent<Runner>();
    }
};

TEST_F(TextPoolTest, AFullPoolDropsTheRequestAndLeavesSlotZeroAlone) {
    // Six fruits within one second, a slot busy for 1 s each.
    for (int k = 0; k < 5; ++k) {
        const float t = 0.1f * float(k);
        EXPECT_EQ(pool.PutText("+1", t, 1, Vec3(float(k), 0, 0), Color::White(), 1), k);
        runner->StartRoutine(pool.Colorfy(k));
    }
    const float alpha0 = pool.texts[0]->color.a;
    const int sixth = pool.PutText("+1", 0.6f, 1, Vec3(9, 9, 9), Color::White(), 1);
    EXPECT_EQ(sixth, -1);
    EXPECT_EQ(pool.poolTime[0], 0.0f);  // nothing was placed
    EXPECT_EQ(pool.pos, Vec3(9, 9, 9));
    EXPECT_EQ(pool.pool[0]->Position().x, 0.0f);
    runner->StartRoutine(pool.Colorfy(sixth));  // a no-op: slot 0's fade is not restarted
    EXPECT_EQ(pool.texts[0]->color.a, alpha0);

    // One second after its placement slot 0 is free again; slot 1 is not yet.
    // Its new text joins the row the others still rise in, in the middle.
    EXPECT_EQ(pool.PutText("+1", 1.0f, 1, Vec3(5, 0, 0), Color::White(), 1), 0);
    EXPECT_EQ(pool.pool[0]->Position(), Vec3(0, 0, 0));
    EXPECT_EQ(pool.PutText("+1", 1.05f, 1, Vec3(6, 0, 0), Color::White(), 1), -1);  // dropped again
    EXPECT_EQ(pool.pool[0]->Position(), Vec3(0, 0, 0));
}

TEST_F(TextPoolTest, ATextRisesGrowsAndFadesOutOverItsSpeed) {
    for (float speed : {1.0f, 2.0f}) {
        pool.speed = speed;
        pool.Setup();
        const int i = pool.PutText("+1", 0, 1, Vec3(0, 2, 3), Color::White(), 1);
        Node& node = *pool.pool[size_t(i)];
        TextMesh3D& text = *node.GetComponent<TextMesh3D>();
        EXPECT_TRUE(node.activeSelf());
        EXPECT_EQ(text.text, "+1");
        EXPECT_FLOAT_EQ(node.localScale.x, 0.5f);
        runner->StartRoutine(pool.Colorfy(i));
        EXPECT_FLOAT_EQ(text.color.a, 1 - 0.0162f / speed);

        // 62 frames of fading at speed 1 (about 1.03 s), 124 at speed 2.
        const int frames = speed == 1 ? 62 : 124;
        f.Frames(frames - 1);
        EXPECT_TRUE(node.activeSelf()) << speed;
        EXPECT_NEAR(node.localScale.x, 1.0f, 1e-4f);
        EXPECT_NEAR(node.Position().y, 2 + pool.yOffset, 0.02f);
        f.Frames(1);
        EXPECT_FALSE(node.activeSelf()) << speed;
        EXPECT_FLOAT_EQ(text.color.a, 0);
    }
}

// A fade lasts 62 frames but the slot is free after 60: the text placed
// there then must not be faded or hidden by the previous text's fade.
TEST_F(TextPoolTest, ASlotReusedBeforeItsFadeEndsKeepsTheNewText) {
    const int first = pool.PutText("+1", Time::time(), 1, Vec3(), Color::White(), 1);
    runner->StartRoutine(pool.Colorfy(first));
    f.Frames(60);
    const int second = pool.PutText("+1", Time::time(), 1, Vec3(), Color::White(), 1);
    ASSERT_EQ(second, first);
    runner->StartRoutine(pool.Colorfy(second));
    const float alpha = pool.texts[size_t(second)]->color.a;
    EXPECT_FLOAT_EQ(alpha, 1 - 0.0162f);
    f.Frames(5);  // the old fade would have hidden it by now
    EXPECT_TRUE(pool.pool[size_t(second)]->activeSelf());
    EXPECT_NEAR(pool.texts[size_t(second)]->color.a, 1 - 6 * 0.0162f, 1e-5f);
    f.Frames(57);
    EXPECT_FALSE(pool.pool[size_t(second)]->activeSelf());  // its own fade still ends it
}

// A burst of fruits into the finish cup, one every few frames: the "+1"s
// shown at once, measured by the inked glyphs of the game's font, never
// cover one another, and the row stays about its first text.
TEST_F(TextPoolTest, TextsShownAtOnceStandSideBySideWithoutCoveringEachOther) {
    FontAtlas font;
    std::string error;
    const std::string fontFile = DefaultAssetsDir() + "/" + ProceduralLibrary::kFontFile;
    ASSERT_TRUE(FontBaker::BakeFile(fontFile, {}, font, &error)) << error;
    // The game's pool, as the game scene makes it.
    TextPool game;
    game.CreatePool(f.scene(), 8);
    game.Setup();
    std::vector<GlyphQuad> glyphs;
    TextLayoutOptions layout;
    layout.size = game.texts[0]->characterSize;
    LayoutText(font, "+1", layout, glyphs);
    float inkW = 0, inkH = 0;
    for (const GlyphQuad& g : glyphs) {
        inkW = std::max(inkW, 2 * std::max(std::abs(g.x0), std::abs(g.x1)));
        inkH = std::max(inkH, 2 * std::max(std::abs(g.y0), std::abs(g.y1)));
    }
    ASSERT_GT(inkW, 0);

    for (const int every : {1, 3, 6}) {  // frames between arrivals; the game shoots every 3 at most
        f.Frames(120);  // the last burst has faded
        game.Setup();
        const Vec3 cup(1, 2, 3);
        int worst = 0;  // frames on which two texts covered each other
        for (int frame = 0; frame < 150; ++frame) {
            if (frame % every == 0 && frame < 90) {
                // The fruits land anywhere in the cup.
                const Vec3 at = cup + Vec3(0.05f * float(frame % 5) - 0.1f, 0, 0);
                const int slot = game.PutText("+1", Time::time(), 1, at, Color::White(), 1);
                if (slot >= 0) runner->StartRoutine(game.Colorfy(slot));
            }
            f.Frames(1);
            std::vector<const Node*> shown;
            for (const Node* n : game.pool)
                if (n->activeSelf() && n->GetComponent<TextMesh3D>()->color.a > 0.1f) shown.push_back(n);
            for (size_t a = 0; a < shown.size(); ++a)
                for (size_t b = a + 1; b < shown.size(); ++b) {
                    const Vec3 pa = shown[a]->Position(), pb = shown[b]->Position();
                    const float sa = shown[a]->localScale.x, sb = shown[b]->localScale.x;
                    if (std::abs(pa.x - pb.x) < inkW * (sa + sb) / 2 && std::abs(pa.y - pb.y) < inkH * (sa + sb) / 2)
                        ++worst;
                }
            for (const Node* n : shown) EXPECT_LE(std::abs(n->Position().x - cup.x), 4 * game.laneWidth + 0.1f);
        }
        EXPECT_EQ(worst, 0) << "a text every " << every << " frames";
    }

    // A lone text shows where it was asked for.
    f.Frames(120);
    const int lone = game.PutText("+1", Time::time(), 1, Vec3(4, 5, 6), Color::White(), 1);
    EXPECT_EQ(game.pool[size_t(lone)]->Position(), Vec3(4, 5, 6));
}

TEST_F(TextPoolTest, PutTextXGrowsFromNothingAndRisesBySide) {
    pool.yOffset = 0.5f;
    const int i = pool.PutTextX("+1", 0, 1, Vec3(0, 1, 0), Color::White(), -2);
    EXPECT_FLOAT_EQ(pool.pool[size_t(i)]->localScale.x, 0.0f);
    f.Frames(70);
    EXPECT_NEAR(pool.pool[size_t(i)]->Position().y, 0.0f, 1e-4f);

    pool.PutText(0.5f, 1, 1, 2, 3);  // places without showing, in the first free slot
    EXPECT_EQ(pool.pool[1]->Position(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(pool.poolTime[1], 0.5f);
    EXPECT_FALSE(pool.pool[1]->activeSelf());
}

}  // namespace
