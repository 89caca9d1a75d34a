// Where the start screen's hand and hazard warning stand: beside the hint
// plate wherever the HUD's layout puts it, and clear of the screen's other
// pieces.
#include <gtest/gtest.h>

#include "core/settings/GameSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "core/settings/LevelsSettings.h"
#include "objects/Gates.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UIRect.h"
#include "support/EngineFixture.h"
#include "ui/GameHud.h"
#include "ui/HazardWarning.h"

namespace {

struct FirstMinuteLayout : ::testing::Test {
    EngineFixture f;
    LevelsSettings levels;
    Node* root = nullptr;

    void SetUp() override {
        GameSettings::ResetToDefaults();
        root = &f.scene().Instantiate(GameHud::Make(&levels));
        f.Frames(1);  // the HUD's start builds the hand (there is no level to warn of)
        // A level with a hazard nobody was warned of; kept inactive, since
        // bare gates have no leaves to move.
        Node& level = f.scene().CreateNode("level");
        level.SetActive(false);
        f.scene().CreateNode("gates", &level).AddComponent<Gates>();
        ASSERT_NE(HazardWarning::Build(*root, &level), nullptr);
        f.Frames(2);  // both have taken their place beside the plate
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
    }
    UIRect& RectOf(const char* name) {
        Node* node = root->Find(name);
        EXPECT_NE(node, nullptr) << name;
        return *node->GetComponent<UIRect>();
    }
    static bool Overlap(const Rect2& a, const Rect2& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    }
};

TEST_F(FirstMinuteLayout, HandAndWarningKeepClearOfTheStartScreensOtherPieces) {
    const Rect2 hand = RectOf("hand").WorldRect(), warning = RectOf("hazardWarning").WorldRect();
    const Rect2 cue = RectOf("cue").WorldRect();
    for (const Rect2& r : {hand, warning}) {
        EXPECT_GE(r.min.x, 0);
        EXPECT_LE(r.max.x, 1080);
        EXPECT_GE(r.min.y, 0);
        EXPECT_LE(r.max.y, 1920);
        for (const char* other : {"customize", "missions", "levelMenu"})
            EXPECT_FALSE(Overlap(r, RectOf(other).WorldRect())) << other;
    }
    EXPECT_FALSE(Overlap(warning, hand));
    EXPECT_FALSE(Overlap(warning, cue));
    // Beside the plate's right end, not over its words.
    EXPECT_GT(hand.max.x, cue.max.x);
    EXPECT_LT(hand.max.y, cue.max.y);
}

TEST_F(FirstMinuteLayout, BothFollowTheHintPlateWhereverItMoves) {
    UIRect& cue = RectOf("cue");
    // The hand's holder: the hand itself moves with its press.
    const Rect2 hand = RectOf("handHint").WorldRect(), warning = RectOf("hazardWarning").WorldRect();
    cue.SetAnchoredPosition(cue.anchoredPosition() + Vec2(-40, 300));
    f.Frames(1);
    const Rect2 movedHand = RectOf("handHint").WorldRect(), movedWarning = RectOf("hazardWarning").WorldRect();
    EXPECT_NEAR(movedHand.min.x - hand.min.x, -40, 0.5f);
    EXPECT_NEAR(movedHand.min.y - hand.min.y, 300, 0.5f);
    EXPECT_NEAR(movedWarning.min.x - warning.min.x, -40, 0.5f);
    EXPECT_NEAR(movedWarning.min.y - warning.min.y, 300, 0.5f);
}

}  // namespace
