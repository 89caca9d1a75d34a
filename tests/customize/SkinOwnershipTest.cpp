/*
 * Checks how skins are owned, selected and looked up, with the preferences store as the state
 * shared by the tested code and the assertions. The fixture empties that store, resets the game
 * settings and hands a small two-category catalogue to the object under test. Tests write
 * preferences or settings before the first lookup, because that lookup loads them, and then
 * compare the returned skin or the stored keys.
 */
#include <gtest/gtest.h>

#include "core/settings/GameSettings.h"
#include "customize/SkinOwnership.h"
#include "platform/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace {

CustomizeSkinsType Page(CustomizeSkinsTypes type, std::initializer_list<int> prefs) {
    CustomizeSkinsType page;
    page.type = type;
    // The number becomes the skin's prefsIndex, which is separate from its position: position 0 of
    // {2, 0, 1} holds index 2.
    for (int p : prefs) page.skins.push_back({"icon/" + std::to_string(p), p});
    return page;
}

// Category 0: pages {2, 0, 1} and {3}; category 1: one page {4, 5}.
struct SkinOwnershipTest : ::testing::Test {
    EngineFixture f;
    CustomizeSettings settings;
    SkinOwnership skins;

    SkinOwnershipTest() {
        // Preferences are static state that outlives a test, and the destructor resets only the
        // settings, so leftovers must go here.
        Prefs::DeleteAll();
        GameSettings::ResetToDefaults();
        settings.customizeSkins = {
            {"first", {Page(CustomizeSkinsTypes::COMMON, {2, 0, 1}), Page(CustomizeSkinsTypes::RARE, {3})}},
            {"second", {Page(CustomizeSkinsTypes::COMMON, {4, 5})}}};
        // Held by pointer, so the settings member is declared before skins and is destroyed after
        // it.
        skins.settings = &settings;
    }
    ~SkinOwnershipTest() override { GameSettings::ResetToDefaults(); }
};

}  // namespace

TEST_F(SkinOwnershipTest, FirstLaunchOwnsOnlyTheFirstCategorysSkinZero) {
    SkinOwnership::GrantFirstSkin();
    // The -1 default tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::GetInt("skin_0_0", -1), 1);
    for (int c = 0; c < 3; ++c)
        for (int p = 0; p < 6; ++p) {
            if (c == 0 && p == 0) continue;
            EXPECT_EQ(SkinOwnership::GetSkinState(c, p), 0) << c << "_" << p;
        }
    skins.Init();
    EXPECT_EQ(skins.currentSkin, (std::array<int, 3>{0, 0, 0}));
    ASSERT_NE(skins.GetCurrentSkin(0), nullptr);
    EXPECT_EQ(skins.GetCurrentSkin(0)->prefsIndex, 0);
    // The ownership keys carry two numbers and never meet the cocktail
    // progress keys, which carry three.
    EXPECT_FALSE(Prefs::HasKey("skin_0_0_0"));
}

TEST_F(SkinOwnershipTest, InitReadsSelectionsPriceAndRewardOnce) {
    Prefs::SetInt("currentSkin_0", 1);
    Prefs::SetInt("currentSkin_2", 9);
    GameSettings::commonCost = 600;
    GameSettings::gemsRewarded = 150;
    // The selection is read on first use.
    ASSERT_NE(skins.GetCurrentSkin(0), nullptr);
    EXPECT_TRUE(skins.initted);
    EXPECT_EQ(skins.GetCurrentSkin(0)->prefsIndex, 1);
    // Category 2 is not in the catalogue, yet its stored selection is loaded unchecked.
    EXPECT_EQ(skins.currentSkin[2], 9);
    EXPECT_EQ(skins.commonCost, 600);
    EXPECT_EQ(skins.gemsRewarded, 150);

    skins.Select(1, 5);
    EXPECT_EQ(Prefs::GetInt("currentSkin_1", -1), 5);
    EXPECT_EQ(skins.GetCurrentSkin(1)->prefsIndex, 5);
    SkinOwnership::Unlock(1, 5);
    EXPECT_EQ(SkinOwnership::GetSkinState(1, 5), 1);
    EXPECT_EQ(SkinOwnership::GetSkinState(1, 4), 0);
}

TEST_F(SkinOwnershipTest, SelectionNamingNoSkinFallsBackToTheCategorysFirst) {
    Prefs::SetInt("currentSkin_1", 0);  // the second category has no skin 0
    Prefs::SetInt("currentSkin_0", 7);
    EXPECT_EQ(skins.GetCurrentSkin(1), nullptr);
    EXPECT_EQ(skins.GetCurrentSkin(0), nullptr);
    ASSERT_NE(skins.GetCurrentSkinOrFirst(1), nullptr);
    EXPECT_EQ(skins.GetCurrentSkinOrFirst(1)->prefsIndex, 4);
    // First means first in page order, not the lowest index: {2, 0, 1} gives 2.
    EXPECT_EQ(skins.GetCurrentSkinOrFirst(0)->prefsIndex, 2);
    // No such category at all.
    EXPECT_EQ(skins.GetCurrentSkinOrFirst(2), nullptr);
    EXPECT_EQ(skins.GetCurrentSkinOrFirst(-1), nullptr);
}

TEST_F(SkinOwnershipTest, PrefsStringOfAButtonNamesItsSkinsKey) {
    // The arguments are category, page and position on the page; position 0 of {2, 0, 1} gives
    // index 2.
    EXPECT_EQ(skins.GetSkinPrefsString(0, 0, 0), "skin_0_2");
    EXPECT_EQ(skins.GetSkinPrefsString(0, 1, 0), "skin_0_3");
    EXPECT_EQ(skins.GetSkinPrefsString(1, 0, 1), "skin_1_5");
    // Page {3} has only position 0, so position 1 gives an empty string.
    EXPECT_EQ(skins.GetSkinPrefsString(0, 1, 1), "");
    EXPECT_EQ(skins.GetSkinPrefsString(0, 2, 0), "");
    EXPECT_EQ(skins.GetSkinPrefsString(3, 0, 0), "");
}
