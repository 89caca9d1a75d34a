/*
 * Checks how the remote configuration becomes the game's tuning values, at two levels. The
 * GameSettings tests hand parsed JSON to a headless ads kit, call InitConfig and read the static
 * settings it filled. The RemoteGameConfig tests call FromRemote directly and compare the record
 * and the list of problems it reports. In both, a bad value costs only its own key, which falls
 * back to the record's default. The settings are static, so the fixture resets them around its
 * tests.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/settings/GameSettings.h"
#include "core/settings/RemoteGameConfig.h"
#include "platform/services/HeadlessAdsKit.h"
#include "support/EngineFixture.h"

namespace {
// A parse error is recorded as a test failure but does not stop the caller, which then goes on
// with whatever was parsed.
RemoteValues Remote(const std::string& json) {
    RemoteValues values;
    std::string error;
    EXPECT_TRUE(ParseRemoteValues(json, values, error)) << error;
    return values;
}

const RemoteGameConfig kDefaults{};

// GameSettings outlives each test, so it is reset on both sides: before, so that a test starts
// from the built-in values, and after, so that tuned values don't leak into other tests. The
// engine is declared ahead of the kit and so exists when the kit is installed.
struct GameSettingsTest : ::testing::Test {
    EngineFixture engine;
    HeadlessAdsKit& kit = AdsKit::Install<HeadlessAdsKit>();
    void SetUp() override { GameSettings::ResetToDefaults(); }
    void TearDown() override { GameSettings::ResetToDefaults(); }
};
}  // namespace

TEST_F(GameSettingsTest, BuiltInDefaultsUntilInitConfigThenTheRecordDefaults) {
    // These built-in values differ from the record's defaults (maxFruit 25 against 20, commonCost
    // 200 against 600), so the second block can pass only if InitConfig really wrote them.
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

    // InitConfig also asks the kit for the banner. The exact count catches a second request, or
    // any other kit call slipping in.
    ASSERT_EQ(kit.calls().size(), 1u);
    EXPECT_EQ(kit.calls()[0].kind, HeadlessAdsKit::Call::Kind::ShowBanner);
}

TEST_F(GameSettingsTest, SwitchesTurnOnOnlyForExactlyOne) {
    struct Case {
        int value;
        bool on;
    };
    // 2 and -1 tell "equals one" from "is not zero". The 0 case matters most for spikes_in_game,
    // whose default is on: it shows that a remote 0 is taken and not mistaken for an absent key.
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
    // The minimum of 40 above the maximum of 10 is deliberate: each lies in its own range, and
    // nothing compares the two. An explicit 0 for gems_per_level must also win over the default of
    // 20.
    kit.SetRemoteValues(Remote(R"({"min_fruit": 40, "max_fruit": 10, "gems_per_level": 0,
                                   "fly_speed": "fast", "shoot_speed": 0.25, "chest_gems": 7.5,
                                   "common_cost": 1000, "no_such_key": 1})"));
    GameSettings::InitConfig();
    EXPECT_EQ(GameSettings::minFruit, 40);
    EXPECT_EQ(GameSettings::maxFruit, 10);
    EXPECT_EQ(GameSettings::gemsForWin, 0);
    EXPECT_FLOAT_EQ(GameSettings::flySpeed, 2.0f);   // bad: the record's default
    EXPECT_FLOAT_EQ(GameSettings::shootSpeed, 0.25f);
    EXPECT_EQ(GameSettings::gemsRewarded, 150);      // bad: the record's default
    EXPECT_EQ(GameSettings::commonCost, 1000);
}

TEST(RemoteGameConfig, ReportsEveryBadValueAndUnknownKeyByName) {
    // One value for each way to be judged: wrong type, fraction, too large, null and unknown key,
    // plus two that look odd but fit. 5000000000 doesn't fit 32 bits, so it has to be
    // range-checked before it is narrowed to an int.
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

    // The problems come in alphabetical order of key, not in the order of the JSON above, and the
    // comparison is order-sensitive. gems_gap and fruits_needed are absent because their values
    // were accepted.
    const std::vector<std::string> expected = {
        "remote.json: bogus: unknown key, ignored",
        "remote.json: fly_speed: \"fast\" is not a number; using the default 2",
        "remote.json: game_type: null is not a number; using the default 0",
        "remote.json: levels_per_coctail: 5000000000 is outside 1 to 100; using the default 3",
        "remote.json: max_fruit: 1000000000000.0 is outside 1 to 200; using the default 20",
        "remote.json: min_fruit: 30.5 is not a whole number; using the default 20",
    };
    EXPECT_EQ(problems, expected);
}

TEST(RemoteGameConfig, AValueOutsideItsRangeIsReportedByKeyAndReplacedByItsDefault) {
    const struct {
        const char* key;
        const char* value;
        // The text after the source and key. In the last row 4294967296 is 2 to the power 32,
        // whose low 32 bits are all zero: narrowed first, it would pass as a plain 0 without a
        // report.
        const char* problem;
    } cases[] = {
        {"fly_speed", "0", "0 is outside 0.1 to 100; using the default 2"},
        {"fly_speed", "-3", "-3 is outside 0.1 to 100; using the default 2"},
        {"fly_speed", "1e30", "1e+30 is outside 0.1 to 100; using the default 2"},
        {"fruits_needed", "0", "0 is outside 0.1 to 10; using the default 0.9"},
        {"shoot_speed", "-1", "-1 is outside 0.01 to 10; using the default 0.1"},
        {"levels_per_coctail", "0", "0 is outside 1 to 100; using the default 3"},
        {"levels_per_coctail", "-7", "-7 is outside 1 to 100; using the default 3"},
        {"min_fruit", "0", "0 is outside 1 to 200; using the default 20"},
        {"max_fruit", "2147483647", "2147483647 is outside 1 to 200; using the default 20"},
        {"gems_on_level", "2147483647", "2147483647 is outside 0 to 1000; using the default 10"},
        {"gems_per_level", "-5", "-5 is outside 0 to 100000; using the default 20"},
        {"gems_per_coctail", "2000000000", "2000000000 is outside 0 to 100000; using the default 50"},
        {"chest_gems", "-1", "-1 is outside 0 to 100000; using the default 150"},
        {"common_cost", "-600", "-600 is outside 0 to 1000000; using the default 600"},
        {"rare_cost", "3000000000.0", "3000000000.0 is outside 0 to 1000000; using the default 900"},
        {"spikes_in_game", "4294967296", "4294967296 is outside -2147483648 to 2147483647; using the default 1"},
    };
    for (const auto& c : cases) {
        // The value is pasted in as raw JSON, so its spelling decides its type: 3000000000.0 is
        // read as a real and is reported with its decimal point.
        RemoteValues values = Remote("{\"" + std::string(c.key) + "\": " + c.value + "}");
        std::vector<std::string> problems;
        const RemoteGameConfig config = RemoteGameConfig::FromRemote(values, &problems);
        // With no source set on the values, the report starts with "remote config" in place of a
        // file name.
        EXPECT_EQ(problems, std::vector<std::string>{"remote config: " + std::string(c.key) + ": " + c.problem});
        // Comparing bytes covers every field without naming it, so a new field is checked too.
        // This works only while the record holds plain values with no padding between them, since
        // padding bytes would be compared as well.
        EXPECT_EQ(std::memcmp(&config, &kDefaults, sizeof config), 0) << c.key << " keeps every default";
    }
    // The ends of each range are inside it.
    std::vector<std::string> problems;
    const RemoteGameConfig ends = RemoteGameConfig::FromRemote(
        Remote(R"({"fly_speed": 0.1, "levels_per_coctail": 100, "min_fruit": 1, "max_fruit": 200, "gems_on_level": 0})"),
        &problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FLOAT_EQ(ends.fly_speed, 0.1f);
    EXPECT_EQ(ends.levels_per_coctail, 100);
    EXPECT_EQ(ends.max_fruit, 200);
    EXPECT_EQ(ends.gems_on_level, 0);
}
