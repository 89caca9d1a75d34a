#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "cocktail/CoctailController.h"
#include "core/settings/GameSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

int Sum(const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); }

// A controller over a small catalogue, with the remote record's defaults
// (20 fruits per level, 3 levels per cocktail, 0.9 fruits needed).
struct CoctailTest : ::testing::Test {
    EngineFixture f;
    CoctailSettings catalogue;
    CoctailController* cc = nullptr;

    void SetUp() override {
        GameSettings::ResetToDefaults();
        GameSettings::minFruit = 20;
        GameSettings::maxFruit = 20;
        GameSettings::levelsPerCoctail = 3;
        GameSettings::fruitsNeeded = 0.9f;
        for (const char* consist : {"0,1,2", "3,4", "5", "1,2,3,4"}) catalogue.coctails.push_back({{}, consist});
        Node& n = f.scene().CreateNode("coctail");
        cc = &n.AddComponent<CoctailController>();
        cc->coctailSettings = &catalogue;
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
    }
    int Progress(int c, int i) { return GameSettings::GetCoctailProgress(c, i); }
    int Target(int c, int i) { return GameSettings::GetCoctailFull(c, i); }
};

TEST_F(CoctailTest, FirstLaunchRollsTargetsForCocktailZeroUnderItsOwnKeys) {
    EXPECT_EQ(cc->GetCoctailN(), 0);
    cc->InitCoctailController(cc->GetCoctailN());
    EXPECT_EQ(cc->ingredientsID, (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        const std::string key = "skin_0_0_" + std::to_string(i);
        EXPECT_EQ(Prefs::GetInt(key + "_full", -1), 20) << key;
        ASSERT_TRUE(Prefs::HasKey(key)) << key;
        EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
    }
    // 60 fruits over 3 levels, 11 % spare: trunc(22.2) = 22 balls, 7 each and one more at random.
    EXPECT_EQ(cc->GetFruitsPerCoctail(), 60);
    EXPECT_EQ(cc->GetFruitsPerLevel(), 22);
    EXPECT_EQ(Sum(cc->ingredientsCur), 22);
    for (int n : cc->ingredientsCur) EXPECT_TRUE(n == 7 || n == 8) << n;
    // The finish fills up at the same count.
    EXPECT_EQ(LevelObjectHooks::FruitsPerLevel(-1), 22);

    GameSettings::SetCoctailProgress(2, 1, 5);
    GameSettings::SetCoctailFull(2, 1, 9);
    EXPECT_EQ(Prefs::GetInt("skin_0_2_1"), 5);
    EXPECT_EQ(Prefs::GetInt("skin_0_2_1_full"), 9);
    EXPECT_EQ(GameSettings::GetCoctailProgress(3, 0), 0);  // absent keys read as 0
}

TEST_F(CoctailTest, TargetsSplitTheTotalAndHandOutTheRemainderAtRandom) {
    GameSettings::minFruit = 5;
    GameSettings::maxFruit = 9;
    GameSettings::levelsPerCoctail = 1;
    std::vector<int> totals;
    for (int seed = 0; seed < 40; ++seed) {
        Random::InitState(uint64_t(seed));
        cc->SetCoctail(3);  // four ingredients
        cc->SetNewCoctail(3);
        int total = 0, lo = 1000, hi = 0;
        for (int i = 0; i < 4; ++i) {
            total += Target(3, i);
            lo = std::min(lo, Target(3, i));
            hi = std::max(hi, Target(3, i));
        }
        ASSERT_GE(total, 5);
        ASSERT_LE(total, 9);
        EXPECT_GE(lo, total / 4);
        EXPECT_LE(hi, total / 4 + total % 4);
        totals.push_back(total);
    }
    // Both ends of the range are drawn.
    EXPECT_NE(std::find(totals.begin(), totals.end(), 5), totals.end());
    EXPECT_NE(std::find(totals.begin(), totals.end(), 9), totals.end());

    // A total below the ingredient count leaves targets at 0: those count as full.
    GameSettings::minFruit = GameSettings::maxFruit = 1;
    cc->SetNewCoctail(3);
    int full = 0;
    for (int i = 0; i < 4; ++i) full += cc->isFull(i) ? 1 : 0;
    EXPECT_EQ(full, 3);
    EXPECT_FALSE(cc->NeedNewCoctail());
}

TEST_F(CoctailTest, TheMixFavoursMissingIngredientsAndCapsAnyShareAtSeventyPercent) {
    cc->SetCoctail(1);  // two ingredients
    GameSettings::SetCoctailFull(1, 0, 30);
    GameSettings::SetCoctailFull(1, 1, 30);
    GameSettings::SetCoctailProgress(1, 0, 30);  // complete
    GameSettings::SetCoctailProgress(1, 1, 0);
    bool completeGotSome = false;
    for (int seed = 0; seed < 20; ++seed) {
        Random::InitState(uint64_t(seed));
        cc->InitCoctailController(1);
        // Nothing re-rolled: the cocktail is not finished.
        EXPECT_EQ(Progress(1, 0), 30);
        // trunc(60 / 3 / 0.9) = 22; 70 % of it is 15, the other 7 go anywhere.
        EXPECT_EQ(Sum(cc->ingredientsCur), 22);
        EXPECT_GE(cc->ingredientsCur[1], 15);
        completeGotSome = completeGotSome || cc->ingredientsCur[0] > 0;
    }
    EXPECT_TRUE(completeGotSome);

    // Shares follow the missing fruits: 10 and 20 missing of 30.
    GameSettings::SetCoctailProgress(1, 0, 20);
    GameSettings::SetCoctailProgress(1, 1, 10);
    cc->InitCoctailController(1);
    EXPECT_GE(cc->ingredientsCur[0], 7);   // trunc(22 / 3)
    EXPECT_GE(cc->ingredientsCur[1], 14);  // trunc(22 * 2 / 3)
    EXPECT_EQ(Sum(cc->ingredientsCur), 22);
}

TEST_F(CoctailTest, AFinishedCocktailStartsOverOnTheNextInit) {
    cc->InitCoctailController(1);
    GameSettings::SetCoctailProgress(1, 0, Target(1, 0));
    GameSettings::SetCoctailProgress(1, 1, Target(1, 1));
    EXPECT_TRUE(cc->NeedNewCoctail());
    cc->InitCoctailController(1);
    EXPECT_FALSE(cc->NeedNewCoctail());
    EXPECT_EQ(Progress(1, 0), 0);
    EXPECT_EQ(Progress(1, 1), 0);
    EXPECT_EQ(Target(1, 0) + Target(1, 1), 60);
}

TEST_F(CoctailTest, SettlingCapsAtTheTargetAndOnlyAddAmountStoresIt) {
    cc->InitCoctailController(0);  // targets 20/20/20
    GameSettings::SetCoctailProgress(0, 0, 18);
    GameSettings::SetCoctailProgress(0, 1, 3);

    cc->SettleAmount({5, 4, 0});
    EXPECT_EQ(cc->addedAmount, (std::vector<int>{20, 7, 0}));  // the surplus of the first is lost
    EXPECT_EQ(Progress(0, 0), 18);  // nothing stored yet
    cc->AddAmount();
    EXPECT_EQ(Progress(0, 0), 20);
    EXPECT_EQ(Progress(0, 1), 7);
    EXPECT_TRUE(cc->isFull(0));
    EXPECT_FALSE(cc->isFull(1));

    // A lost level: zeros to show, the stored progress stays.
    cc->SettleZeroAmount();
    EXPECT_EQ(cc->addedAmount, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Progress(0, 1), 7);
}

TEST_F(CoctailTest, SelectionIsStoredAndSkinsMapToCocktailsPerVariant) {
    cc->SetCoctailN(2);
    EXPECT_EQ(Prefs::GetInt("CoctailN"), 2);
    EXPECT_EQ(cc->coctailN, 2);
    EXPECT_EQ(cc->ingredientsID, (std::vector<int>{5}));
    EXPECT_EQ(cc->GetCoctail().consist, "5");
    EXPECT_EQ(cc->GetMaxCoctails(), 4);
    EXPECT_EQ(cc->GetIndex(1), 1);
    GameSettings::asPrimitives = true;
    EXPECT_EQ(cc->GetIndex(1), 7);

    // A stored selection the catalogue no longer has falls back to the first cocktail.
    Prefs::SetInt("CoctailN", 40);
    cc->InitCoctailController(cc->GetCoctailN());
    EXPECT_EQ(cc->coctailN, 0);
    EXPECT_EQ(cc->ingredientsID.size(), 3u);
}

TEST_F(CoctailTest, ATuningThatDividesByZeroGivesNoBalls) {
    GameSettings::levelsPerCoctail = 0;
    cc->InitCoctailController(0);
    EXPECT_EQ(cc->GetFruitsPerLevel(), 0);
    EXPECT_EQ(Sum(cc->ingredientsCur), 0);
}

// A damaged save: stored counts far out of range are read clamped, so the
// sums cannot overflow and the level asks for a normal number of balls.
TEST_F(CoctailTest, StoredCountsOutOfRangeAreReadClamped) {
    for (int i = 0; i < 3; ++i) {
        Prefs::SetInt("skin_0_0_" + std::to_string(i) + "_full", 2147483647);
        Prefs::SetInt("skin_0_0_" + std::to_string(i), -2147483647 - 1);
    }
    cc->InitCoctailController(0);
    EXPECT_FALSE(cc->NeedNewCoctail());         // read as 60 each with nothing done
    EXPECT_EQ(cc->GetFruitsPerCoctail(), 180);  // 3 x (20 fruits x 3 levels)
    EXPECT_EQ(Sum(cc->ingredientsCur), 66);     // trunc(180 / 3 / 0.9)

    Prefs::SetInt("skin_0_0_1", 2147483647);
    EXPECT_TRUE(cc->isFull(1));
    cc->SettleAmount({0, 5, 0});
    EXPECT_EQ(cc->addedAmount, (std::vector<int>{0, 60, 0}));
}

}  // namespace
