/*
 * Runs the game-over panel and its blender frame by frame and checks bars, check marks, icons and
 * ball counts against stored progress. A test first stores old progress, targets and settled
 * amounts, then shows the panel, either by activating it or by handing it two snapshots, and lets
 * one frame pass before reading the slots. ShakerInit then loads the balls of the old progress and
 * works out how many each ingredient still throws. IncreaseFruit and DecreaseFruit begin and end
 * one slot's turn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cocktail/BlendFixture.h"
#include "cocktail/CoctailSnapshot.h"
#include "cocktail/GameOverNode.h"
#include "content/templates/GameOverPanel.h"
#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiBuild.h"

namespace {

struct GameOverNodeTest : ::testing::Test, BlendFixture {
    GameOverNode* panel = nullptr;
    std::vector<Node*> icons;

    void SetUp() override {
        GameSettings::minFruit = 20;
        GameSettings::maxFruit = 20;
        GameSettings::levelsPerCoctail = 1;
        Canvas& canvas = UiBuild::CreateCanvas(f.scene(), "canvas");
        Node& node = UiBuild::CreateRect(canvas.node(), "gameOverNode", {}, {1080, 1920}).node();
        panel = &BlendScreenTemplates::BuildGameOverPanel(node, *juice, &levels);
        for (int k = 0; k < 3; ++k) {
            icons.push_back(&UiBuild::CreateRect(canvas.node(), "icon", {}, {100, 100}).node());
            icons.back()->SetActive(false);
        }
        // The panel asks for an icon by ingredient index. The icons start under the canvas, so a
        // changed parent shows that a slot has taken one.
        panel->getFruit = [this](int k) { return icons[size_t(k)]; };
        // The panel starts inactive so that a test can store its progress first; ShowPanel then
        // turns it on.
        node.SetActive(false);
        juice->node().SetActive(false);
    }

    // Cocktail `n` with these stored (progress, target) pairs, prepared as
    // at a level start, and the level's settled amounts.
    void Stored(int n, const std::vector<std::pair<int, int>>& keys, const std::vector<int>& settled) {
        for (size_t i = 0; i < keys.size(); ++i) {
            GameSettings::SetCoctailProgress(n, int(i), keys[i].first);
            GameSettings::SetCoctailFull(n, int(i), keys[i].second);
        }
        // The settled amounts go in last, replacing whatever SetCoctail left in addedAmount.
        cc->SetCoctail(n);
        cc->addedAmount = settled;
    }
    void ShowPanel() {
        panel->node().SetActive(true);
        f.Frames(1);
    }
    GOFruitsNode& Slot(int i) { return panel->fruitsNode[size_t(i)]; }
    // An empty bar is 24 wide and a full one 157, so a fraction p gives 24 + 133 * p: a quarter is
    // 57.25.
    float BarWidth(int i) { return Slot(i).fill->node().GetComponent<UIRect>()->Size().x; }
    bool CheckShown(int i) { return Slot(i).check->enabled(); }
};

TEST_F(GameOverNodeTest, SlotsShowTheOldProgressAndTheBlenderGetsBallsInProportion) {
    // 24 balls over three ingredients, 8 each: 5/20 -> 12/20 loads 2 and throws 2 more.
    Stored(0, {{5, 20}, {20, 20}, {0, 20}}, {12, 20, 20});
    ShowPanel();
    EXPECT_NEAR(BarWidth(0), 24 + 133 * 0.25f, 1e-3);
    EXPECT_EQ(icons[0]->parent(), Slot(0).fruitTR);
    EXPECT_FALSE(CheckShown(0));
    // Complete before the level: check mark, no icon.
    EXPECT_TRUE(CheckShown(1));
    EXPECT_FALSE(Slot(1).fruitTR->activeSelf());
    EXPECT_NE(icons[1]->parent(), Slot(1).fruitTR);
    EXPECT_EQ(Slot(0).fill->color, levels.balls[0].barColor);
    EXPECT_FALSE(Slot(3).nodeTR->activeSelf());

    panel->ShakerInit();
    // Ball counts are rounded down: 12/20 of 8 is 4.8, so 4 in the end, less the 2 already loaded.
    // The second ingredient was full before and adds 0, the third goes from 0 to 8.
    EXPECT_EQ(panel->fruitsAddtional, (std::vector<int>{2, 0, 8}));
    Seconds(0.5f);
    EXPECT_EQ(BallsOfKind(0), 2);
    EXPECT_EQ(BallsOfKind(1), 8);
    EXPECT_EQ(BallsOfKind(2), 0);

    // Pop: throw at once, the bar fills while the slot holds, settle snaps it.
    panel->IncreaseFruit(0);
    Seconds(0.5f);
    EXPECT_EQ(BallsOfKind(0), 4);
    // Thirty steps of 1/60 s give half a second of filling, enough to pass the halfway mark on the
    // way from 0.25 to 0.6.
    for (int i = 0; i < 30; ++i) panel->UPD(1.0f / 60);
    EXPECT_GT(BarWidth(0), 24 + 133 * 0.5f);
    panel->DecreaseFruit(0);
    panel->UPD(1.0f / 60);
    EXPECT_NEAR(BarWidth(0), 24 + 133 * 0.6f, 1e-3);
}

TEST_F(GameOverNodeTest, SlotsHoldShorterForAnIngredientThatIsNowFull) {
    Stored(0, {{5, 20}, {10, 20}, {0, 0}}, {20, 15, 0});
    ShowPanel();
    EXPECT_FLOAT_EQ(panel->HoldSeconds(0), GameOverNode::kHoldComplete);
    EXPECT_FLOAT_EQ(panel->HoldSeconds(1), GameOverNode::kHoldMissing);
    EXPECT_FLOAT_EQ(panel->HoldSeconds(2), GameOverNode::kHoldComplete);  // needs nothing
    EXPECT_FLOAT_EQ(GameOverNode::kHoldComplete, 0.7f);
    EXPECT_FLOAT_EQ(GameOverNode::kHoldMissing, 1.5f);
}

TEST_F(GameOverNodeTest, AnIngredientWithATargetOfZeroIsComplete) {
    Stored(0, {{0, 0}, {3, 20}, {0, 0}}, {0, 3, 0});
    ShowPanel();
    for (int i : {0, 2}) {
        // 0/0 would be NaN, so a target of 0 has to count as a fraction of 1.
        EXPECT_FLOAT_EQ(panel->curProgressFillAmmount[size_t(i)], 1) << i;
        EXPECT_FLOAT_EQ(BarWidth(i), 157) << i;
        EXPECT_TRUE(CheckShown(i)) << i;
    }
    panel->ShakerInit();
    EXPECT_EQ(panel->fruitsAddtional, (std::vector<int>{0, 0, 0}));
    for (float w : {BarWidth(0), BarWidth(1), BarWidth(2)}) EXPECT_TRUE(std::isfinite(w));
}

TEST_F(GameOverNodeTest, ACocktailWithoutIngredientsShowsNoSlotAndThrowsNothing) {
    catalogue.coctails[1].consist = "";
    Stored(1, {}, {});
    ShowPanel();
    EXPECT_EQ(panel->IngredientCount(), 0);
    for (int i = 0; i < GameOverNode::kSlots; ++i) EXPECT_FALSE(Slot(i).nodeTR->activeSelf());
    panel->ShakerInit();
    // The list has one entry per ingredient, so here it is empty, not a row of zeros.
    EXPECT_TRUE(panel->fruitsAddtional.empty());
    Seconds(0.5f);
    EXPECT_TRUE(juice->balls.empty());
}

TEST_F(GameOverNodeTest, ReadsTheActiveCocktailNotTheStoredSelection) {
    // A selection beyond the catalogue falls back to cocktail 0.
    Prefs::SetInt(PrefKeys::CoctailN, 7);
    Stored(0, {{10, 20}, {10, 20}, {10, 20}}, {10, 10, 10});
    cc->SetCoctail(cc->GetCoctailN());
    ASSERT_EQ(cc->coctailN, 0);
    ShowPanel();
    EXPECT_FLOAT_EQ(panel->curProgressFillAmmount[0], 0.5f);
    EXPECT_FALSE(CheckShown(0));
}

TEST_F(GameOverNodeTest, ShowDrawsTheOldProgressFromASnapshotAfterTheLevelIsStored) {
    Stored(0, {{5, 20}, {0, 20}, {0, 20}}, {15, 0, 20});
    // Taken before AddAmount, which stores the settled amounts over the old progress; a later
    // snapshot could no longer show 5/20.
    const CoctailSnapshot before = CoctailSnapshot::Stored(*cc);
    cc->AddAmount();
    panel->Show(before, CoctailSnapshot::Stored(*cc));
    f.Frames(1);
    EXPECT_FLOAT_EQ(panel->curProgressFillAmmount[0], 0.25f);
    EXPECT_FLOAT_EQ(panel->progressFillAmmount[0], 0.75f);
    EXPECT_FLOAT_EQ(panel->HoldSeconds(2), GameOverNode::kHoldComplete);
    panel->ShakerInit();
    // Ingredient 0 goes from 2 balls (0.25 * 8) to 6 (0.75 * 8), so 4 are thrown.
    EXPECT_EQ(panel->fruitsAddtional, (std::vector<int>{4, 0, 8}));
}

TEST_F(GameOverNodeTest, BallsStayInTheJarFromThePopInToTheEnlargedBlender) {
    Stored(0, {{10, 20}, {10, 20}, {10, 20}}, {20, 20, 20});
    ShowPanel();
    // Loaded while the blender pops in, thrown at the end routine's pace.
    panel->ShakerInit();
    Seconds(0.2f);
    for (int i = 0; i < 3; ++i) {
        panel->IncreaseFruit(i);
        Seconds(panel->HoldSeconds(i));
        panel->DecreaseFruit(i);
    }
    Seconds(0.3f);
    panel->ScaleDownSlots();
    Seconds(0.4f);
    panel->HideSlots();
    panel->ScaleJuice();
    Seconds(3);
    // Each ingredient goes from 4 balls to 8, and 3 * 8 = 24. Asserting it keeps the loop below
    // from passing on an empty jar.
    ASSERT_EQ(juice->balls.size(), 24u);
    Node& blender = juice->node();
    EXPECT_FLOAT_EQ(blender.localScale.x, 2400);
    for (Node* b : juice->balls) {
        // In the blender's own frame the limits do not depend on its scale: the jar's axis is at z
        // 0.0861, its floor at 0.25 and its rim at 0.62.
        const Vec3 p = blender.InverseTransformPoint(b->Position());
        EXPECT_LT(std::hypot(p.x, p.z - 0.0861f), 0.115f) << b->name;
        EXPECT_GT(p.y, 0.25f) << b->name;
        EXPECT_LT(p.y, 0.62f) << b->name;
    }
    // The blend closes lid and base at the enlarged blender's foot.
    panel->JuiceTheBalls();
    Seconds(5);
    EXPECT_NEAR(juice->top->Position().y, blender.Position().y, 0.01f);
    EXPECT_NEAR(juice->bottom->Position().y, blender.Position().y, 0.01f);
}

}  // namespace
