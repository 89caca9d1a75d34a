#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs/PrefsStorage.h"

namespace {
struct Result {
    int exitCode;
    std::string out;
};

Result RunSim(const std::string& args) {
    std::string cmd = std::string(FRUITARC_SIM_PATH) + " " + args + " 2>/dev/null";
    Result r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), pipe)) r.out += buf.data();
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A fresh save folder per run, so no run sees another's save.
std::string FreshDir(const std::string& name) {
    std::string dir = std::string(FRUITARC_TEST_TMP) + "/sim/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TEST(FruitarcSim, SameSeedPrintsTheSameLine) {
    Result a = RunSim("run --frames 600 --seed 1 --data-dir " + FreshDir("a"));
    Result b = RunSim("run --frames 600 --seed 1 --data-dir " + FreshDir("b"));
    Result c = RunSim("run --frames 600 --seed 2 --data-dir " + FreshDir("c"));
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    EXPECT_EQ(a.out.rfind("{\"frames\":600,\"seed\":1,\"prefs_keys\":0,\"prefs_recovered\":false,", 0), 0u) << a.out;
    EXPECT_NE(a.out.find("\"scene\":1,\"scene_loads\":1"), std::string::npos) << a.out;
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 1) << "one line";
}

TEST(FruitarcSim, CountsLoadedKeysAndSetsADamagedSaveAside) {
    std::string dir = FreshDir("save");
    const std::string save = EncodePrefs({{"levelN", 3}, {"kCurCoins", 120}});
    std::ofstream(dir + "/prefs.json") << save;
    Result ok = RunSim("run --frames 2 --seed 1 --data-dir " + dir);
    EXPECT_NE(ok.out.find("\"prefs_keys\":2,\"prefs_recovered\":false"), std::string::npos) << ok.out;

    std::ofstream(dir + "/prefs.json", std::ios::trunc) << save.substr(0, save.size() / 2);  // a torn write
    Result damaged = RunSim("run --frames 2 --seed 1 --data-dir " + dir);
    EXPECT_EQ(damaged.exitCode, 0);
    EXPECT_NE(damaged.out.find("\"prefs_keys\":0,\"prefs_recovered\":true"), std::string::npos) << damaged.out;
}

TEST(FruitarcSim, AStoredLevelOutsideTheCourseListStartsTheFirstLevel) {
    for (int stored : {99, -4}) {
        std::string dir = FreshDir("level" + std::to_string(stored));
        std::ofstream(dir + "/prefs.json") << EncodePrefs({{"levelN", stored}});
        Result r = RunSim("run --frames 30 --seed 1 --data-dir " + dir);
        EXPECT_EQ(r.exitCode, 0) << stored;
        EXPECT_NE(r.out.find("\"frames\":30"), std::string::npos) << r.out;
    }
}

TEST(FruitarcSim, PlayWithADataDirKeepsTheWonLevelInThatSave) {
    std::string dir = FreshDir("play");
    Result r = RunSim("play --template 0 --seed 1 --policy hold --data-dir " + dir);
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_NE(r.out.find("\"won\":true"), std::string::npos) << r.out;
    std::ifstream in(dir + "/prefs.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PrefsMap saved;
    std::string error;
    ASSERT_TRUE(DecodePrefs(text, saved, error)) << error;
    EXPECT_EQ(saved["levelN"], 1);
    EXPECT_EQ(saved["levelCounter"], 1);
}

TEST(FruitarcSim, BadArgumentsGiveUsageAndExitCode2) {
    for (const char* args : {"", "walk", "run --frames", "run --frame 3", "run --frames -1", "run stray"})
        EXPECT_EQ(RunSim(args).exitCode, 2) << args;
}
