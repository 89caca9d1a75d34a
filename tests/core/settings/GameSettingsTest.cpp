#include <gtest/gtest.h>

#include "core/settings/GameSettings.h"
#include "core/settings/RemoteGameConfig.h"
#include "platform/services/HeadlessAdsKit.h"

namespace {
RemoteValues Remote(const std::string& json) {
    RemoteValues values;
    std::string error;
    EXPECT_TRUE(ParseRemoteValues(json, values, error)) << error;
    return values;
}

struct GameSettingsTest : ::testing::Test {
    HeadlessAdsKit& kit = AdsKit::Install<HeadlessAdsKit>();
    void SetUp() override { GameSettings::ResetToDefaults(); }
    void TearDown() override { GameSettings::ResetToDefaults(); }
};
}  // namespace

TEST_F(GameSettingsTest, BuiltInDefaultsUntilInitConfigThenTheRecordDefaults) {
    EXPECT_EQ(GameSettings::gemsForWin, 0);
    EXPECT_EQ(GameSettings::maxFruit, 25);
    EXPECT_EQ(GameSettings::levelsPerCoctail, 1);
    EXPECT_EQ(GameSettings::commonCost, 200);

    GameSettings::InitConfig();  // no remote values: the record's defaults

    EXPECT_EQ(GameSettings::gemsForWin, 20);
    EXPECT_EQ(GameSettings::maxFruit, 20);
    EXPECT_EQ(GameSettings::minFruit, 20);
    EXPECT_EQ(GameSettings::levelsPerCoctail, 3);
    EXPECT_EQ(GameSettings::maxGemsOnLevel, 10);
    EXPECT_EQ(GameSettings::gemsForCoctail, 50);
    EXPECT_EQ(GameSettings::gemsRewarded, 150);
    EXPECT_EQ(GameSettings::commonCost, 600);
    EXPECT_FLOAT_EQ(GameSettings::flySpeed, 2.0f);
    EXPECT_FLOAT_EQ(GameSettings::shootSpeed, 0.1f);
    EXPECT_FALSE(GameSettings::tapToShoot);
    EXPECT_FALSE(GameSettings::asPrimitives);
    EXPECT_TRUE(GameSettings::spikesInGame);
    // Values the record does not tune stay as built in.
    EXPECT_FLOAT_EQ(GameSettings::SpringNormalTime, 2.5f);
    EXPECT_FLOAT_EQ(GameSettings::SpringMaxDegree, 80.0f);

    ASSERT_EQ(kit.calls().size(), 1u);
    EXPECT_EQ(kit.calls()[0].kind, HeadlessAdsKit::Call::Kind::ShowBanner);
}

TEST_F(GameSettingsTest, SwitchesTurnOnOnlyForExactlyOne) {
    struct Case {
        int value;
        bool on;
    };
    for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        const std::string v = std::to_string(c.value);
        kit.SetRemoteValues(Remote(R"({"controls_type": )" + v + R"(, "game_type": )" + v +
                                   R"(, "spikes_in_game": )" + v + "}"));
        GameSettings::InitConfig();
        EXPECT_EQ(GameSettings::tapToShoot, c.on) << "controls_type " << c.value;
        EXPECT_EQ(GameSettings::asPrimitives, c.on) << "game_type " << c.value;
        EXPECT_EQ(GameSettings::spikesInGame, c.on) << "spikes_in_game " << c.value;
    }
}

TEST_F(GameSettingsTest, RemoteValuesPassUnclampedAndABadOneFallsBackByKey) {
    kit.SetRemoteValues(Remote(R"({"min_fruit": 40, "max_fruit": 10, "gems_per_level": -5,
                                   "fly_speed": "fast", "shoot_speed": 0.25, "chest_gems": 7.5,
                                   "common_cost": 1000, "no_such_key": 1})"));
    GameSettings::InitConfig();
    EXPECT_EQ(GameSettings::minFruit, 40);
    EXPECT_EQ(GameSettings::maxFruit, 10);
    EXPECT_EQ(GameSettings::gemsForWin, -5);
    EXPECT_FLOAT_EQ(GameSettings::flySpeed, 2.0f);   // bad: the record's default
    EXPECT_FLOAT_EQ(GameSettings::shootSpeed, 0.25f);
    EXPECT_EQ(GameSettings::gemsRewarded, 150);      // bad: the record's default
    EXPECT_EQ(GameSettings::commonCost, 1000);
}

TEST(RemoteGameConfig, ReportsEveryBadValueAndUnknownKeyByName) {
    RemoteValues values = Remote(R"({"fly_speed": "fast", "min_fruit": 30.5, "max_fruit": 1e12,
                                     "gems_gap": 3.0, "bogus": 1, "game_type": null,
                                     "levels_per_coctail": 5000000000, "fruits_needed": 1})");
    values.source = "remote.json";
    std::vector<std::string> problems;
    RemoteGameConfig c = RemoteGameConfig::FromRemote(values, &problems);

    EXPECT_FLOAT_EQ(c.fly_speed, 2.0f);
    EXPECT_EQ(c.min_fruit, 20);
    EXPECT_EQ(c.max_fruit, 20);
    EXPECT_EQ(c.game_type, 0);
    EXPECT_EQ(c.levels_per_coctail, 3);
    EXPECT_EQ(c.gems_gap, 3);             // a whole number written as a real fits
    EXPECT_FLOAT_EQ(c.fruits_needed, 1);  // an integer fits a float field

    const std::vector<std::string> expected = {
        "remote.json: bogus: unknown key, ignored",
        "remote.json: fly_speed: \"fast\" is not a number; using the default 2",
        "remote.json: game_type: null is not a number; using the default 0",
        "remote.json: levels_per_coctail: 5000000000 is out of range for a 32-bit integer; using the default 3",
        "remote.json: max_fruit: 1000000000000.0 is out of range for a 32-bit integer; using the default 20",
        "remote.json: min_fruit: 30.5 is not a whole number; using the default 20",
    };
    EXPECT_EQ(problems, expected);
}
