#include <gtest/gtest.h>

#include <string>

#include "core/settings/GameSettings.h"
#include "core/settings/LevelsSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "support/EngineFixture.h"
#include "ui/GameHud.h"
#include "ui/UIController.h"

namespace {

// Where the course puts its baskets on the 1080 x 1920 canvas (y up from
// the bottom): the basket the fruits land in sits from about 230 units
// below the top edge down to the middle, the start basket fills the lower
// third.
constexpr float kTop = 1920;
constexpr float kLandingBandTop = kTop - 230;
constexpr float kLowerThirdTop = 1920.0f / 3;

struct GameHudTest : ::testing::Test {
    EngineFixture f;
    LevelsSettings levels;
    Node* root = nullptr;
    UIController* ui = nullptr;

    void SetUp() override {
        GameSettings::ResetToDefaults();
        root = &f.scene().Instantiate(GameHud::Make(&levels));
        ui = GameHud::ControllerOf(*root);
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
    }
    Rect2 RectOf(const char* name) {
        Node* node = root->Find(name);
        EXPECT_NE(node, nullptr) << name;
        return node ? node->GetComponent<UIRect>()->WorldRect() : Rect2{};
    }
    static bool Overlap(const Rect2& a, const Rect2& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_F(GameHudTest, TopRowStaysInsideMarginsAndItsPiecesDoNotOverlap) {
    f.Frames(60);  // the gem counter has slid in
    const Rect2 level = RectOf("level");
    const Rect2 progress = RectOf("progress");
    const Rect2 gems = RectOf("counter");
    const Rect2 hint = RectOf("tutorial");
    const Rect2 menuLevel = RectOf("levelMenu");
    for (const Rect2& r : {level, progress, gems, hint, menuLevel}) {
        EXPECT_GE(r.min.x, 30);
        EXPECT_LE(r.max.x, 1080 - 30);
        EXPECT_LE(r.max.y, kTop - 30);
        // Above the basket the fruits land in.
        EXPECT_GE(r.min.y, kLandingBandTop) << r.min.y;
    }
    EXPECT_FALSE(Overlap(level, gems));
    EXPECT_FALSE(Overlap(level, progress));
    EXPECT_FALSE(Overlap(progress, gems));
    EXPECT_FALSE(Overlap(hint, progress));
    EXPECT_FALSE(Overlap(menuLevel, gems));
}

TEST_F(GameHudTest, PraiseRestsBetweenTheBaskets) {
    // The plates slide up from 180 units below their rest to it.
    const Rect2 rest = RectOf("praise");
    EXPECT_LT(rest.max.y, kTop / 2 + 200) << "over the landing basket";
    EXPECT_GT(rest.min.y - 180, kLowerThirdTop) << "over the start basket";
}

TEST_F(GameHudTest, MenuCueShowsTheHintAndPulsesUntilPlayStarts) {
    Node* cue = root->Find("cue");
    ASSERT_NE(cue, nullptr);
    const UIText* text = cue->GetComponentInChildren<UIText>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "HOLD TO JUMP");
    EXPECT_LT(cue->GetComponent<UIRect>()->WorldRect().max.y, 1920.0f / 2);
    EXPECT_GT(cue->GetComponent<UIRect>()->WorldRect().min.y, kLowerThirdTop);

    // It breathes out and back in, and follows the control variant.
    GameSettings::tapToShoot = true;
    f.Frames(21);
    const float out = cue->localScale.x;
    EXPECT_GT(out, 1.02f);
    f.Frames(42);
    EXPECT_LT(cue->localScale.x, out);
    EXPECT_EQ(text->text, "TAP TO JUMP");

    ui->GameStarts();
    f.Frames(90);
    const float stopped = cue->localScale.x;
    f.Frames(30);
    EXPECT_EQ(cue->localScale.x, stopped);
}

}  // namespace
