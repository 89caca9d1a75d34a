/*
 * Checks that reading the game content in two steps gives the same result as reading it at once.
 * One test loads the shipped assets both ways and compares the counts of what was read and the
 * level names. The other breaks one level in a copy of the assets and expects the first step to
 * pass and the second to fail with the message of the full load. It then repeats this through a
 * boot that postpones its levels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/GameContent.h"
#include "core/boot/GameBoot.h"

namespace fs = std::filesystem;

// Content read in two steps (everything but the levels, then the levels) is
// the content Load reads, and a bad level is reported by the second step
// with Load's own words.
TEST(GameContentSteps, TheLevelsReadLaterMakeTheSameContent) {
    GameContent whole, stepped;
    std::string error;
    ASSERT_TRUE(whole.Load(FRUITARC_ASSETS_DIR, error)) << error;
    ASSERT_TRUE(stepped.LoadAllButLevels(FRUITARC_ASSETS_DIR, error)) << error;
    EXPECT_TRUE(stepped.levels.empty());
    EXPECT_EQ(stepped.fruits.balls.size(), whole.fruits.balls.size());
    EXPECT_EQ(stepped.colorSettings.colorSchemes.size(), whole.colorSettings.colorSchemes.size());
    ASSERT_TRUE(stepped.LoadLevels(error)) << error;
    ASSERT_EQ(stepped.levels.size(), whole.levels.size());
    ASSERT_EQ(stepped.levelsSettings.levels.size(), whole.levelsSettings.levels.size());
    for (size_t i = 0; i < whole.levels.size(); ++i) {
        EXPECT_EQ(stepped.levels[i].name, whole.levels[i].name);
        EXPECT_EQ(stepped.levels[i].objects.size(), whole.levels[i].objects.size());
    }
}

TEST(GameContentSteps, ABadLevelFailsTheLaterStepAsItFailsLoad) {
    const fs::path assets = fs::path(FRUITARC_TEST_TMP) / "content-steps" / "assets";
    // Clears what an earlier run may have left, since a failed ASSERT ends the test before the
    // removal at its end.
    fs::remove_all(assets.parent_path());
    fs::create_directories(assets.parent_path());
    fs::copy(FRUITARC_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path level = assets / "levels" / "05.json";
    std::stringstream text;
    text << std::ifstream(level).rdbuf();
    std::string broken = text.str();
    const std::string good = "\"position\": [0, 0.03, 0.75]";
    // Without this guard, an edit to the shipped level would leave nothing to replace, and the
    // next line would get an invalid position.
    ASSERT_NE(broken.find(good), std::string::npos);
    broken.replace(broken.find(good), good.size(), "\"position\": \"ahead\"");
    // The stream is a temporary, so the file is closed and fully written at the end of this
    // statement, before any load reads it.
    std::ofstream(level, std::ios::trunc) << broken;

    GameContent whole, stepped;
    std::string loadError, stepError;
    EXPECT_FALSE(whole.Load(assets.string(), loadError));
    ASSERT_TRUE(stepped.LoadAllButLevels(assets.string(), stepError)) << stepError;
    EXPECT_FALSE(stepped.LoadLevels(stepError));
    EXPECT_EQ(stepError, loadError);
    EXPECT_NE(stepError.find("05.json: objects[1].position"), std::string::npos) << stepError;

    // A boot that leaves the levels for later starts, and fails there.
    BootOptions options;
    options.assetsDir = assets.string();
    options.memoryPrefs = true;
    options.remoteConfig = false;
    // The boot itself must succeed despite the broken level, and the error may appear only in the
    // LoadLevels call.
    options.levelsLater = true;
    GameBoot boot(options);
    ASSERT_TRUE(boot.ok()) << boot.error();
    std::string bootError;
    EXPECT_FALSE(boot.LoadLevels(bootError));
    EXPECT_EQ(bootError, loadError);
    fs::remove_all(assets.parent_path());
}
