// fruitarc-sim play --record / --replay: a recorded run played again gives
// the same trace and summary, and a replay that cannot be the same run is
// refused with a message that says why.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/prefs/PrefsStorage.h"

namespace fs = std::filesystem;

namespace {
struct Result {
    int exitCode;
    std::string out;
};

// Runs the sim; stderr joins stdout when `withErrors`.
Result Sim(const std::string& args, bool withErrors = false) {
    const std::string cmd = std::string(FRUITARC_SIM_PATH) + " " + args + (withErrors ? " 2>&1" : " 2>/dev/null");
    Result r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), int(buf.size()), pipe)) r.out += buf.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Dir(const std::string& name) {
    const std::string dir = std::string(FRUITARC_TEST_TMP) + "/replay/" + name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
}  // namespace

TEST(Replay, ARecordedPlayReplaysWithTheSameTraceAndSummary) {
    const std::string dir = Dir("roundtrip");
    // A pulsing finger on a level with hazards, and a hold from a save with
    // progress in it: the replay must bring back the save as well as the input.
    Write(dir + "/prefs.json", EncodePrefs({{"levelN", 4}, {"kCurCoins", 75}}));
    for (const std::string& play : {std::string("--template 3 --seed 9 --policy pulse"), "--template 1 --seed 2 --data-dir " + dir}) {
        const std::string file = dir + "/run.jsonl";
        const Result recorded = Sim("play " + play + " --trace --record " + file);
        ASSERT_EQ(recorded.exitCode, 0) << play;
        const Result replayed = Sim("play --replay " + file + " --trace");
        EXPECT_EQ(replayed.exitCode, 0) << play;
        EXPECT_EQ(replayed.out, recorded.out) << play;
        EXPECT_NE(recorded.out.find("\"event\":\"shot\""), std::string::npos) << "no shots in the trace of " << play;
    }
    // A replay really plays the recorded input: without its presses the
    // level is never started, and the sim says the run went another way.
    std::string text = Read(dir + "/run.jsonl"), kept;
    for (size_t at = 0, next; at < text.size(); at = next + 1) {
        next = text.find('\n', at);
        const std::string line = text.substr(at, next - at);
        if (line.find("\"events\"") == std::string::npos) kept += line + "\n";
    }
    Write(dir + "/no-presses.jsonl", kept);
    const Result silent = Sim("play --replay " + dir + "/no-presses.jsonl", true);
    EXPECT_EQ(silent.exitCode, 1) << silent.out;
    EXPECT_NE(silent.out.find("went another way"), std::string::npos) << silent.out;
    EXPECT_NE(silent.out.find("\"tiles\":0"), std::string::npos) << silent.out;
}

TEST(Replay, AReplayOfOtherContentOrADamagedFileIsRefusedSayingWhy) {
    const std::string dir = Dir("refused");
    const std::string file = dir + "/run.jsonl";
    ASSERT_EQ(Sim("play --template 0 --seed 1 --record " + file).exitCode, 0);

    // The same levels with one tuning value changed: another game.
    const std::string assets = dir + "/assets";
    fs::copy(FRUITARC_ASSETS_DIR, assets, fs::copy_options::recursive);
    Write(assets + "/remote_config.json", Read(assets + "/remote_config.json") + "\n");
    Result other = Sim("play --replay " + file + " --assets " + assets, true);
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.out.find("was recorded with other content"), std::string::npos) << other.out;

    const std::string good = Read(file);
    const std::string header = good.substr(0, good.find('\n') + 1);
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } damaged[] = {
        {"cut short", good.substr(0, good.rfind("{\"end\"")), "no end line"},
        {"not json", header + "{\"frame\":\n", "line 2: not JSON"},
        {"bad field", header + "{\"frame\":1,\"delta\":-5}\n", "line 2: field 'delta'"},
        {"deep", header + std::string(100000, '[') + "\n", "nested too deeply"},
        {"not a replay", "{\"levelN\":3}\n", "not a fruitarc replay"},
        {"empty", "", "empty"},
    };
    for (const auto& d : damaged) {
        Write(dir + "/bad.jsonl", d.text);
        Result r = Sim("play --replay " + dir + "/bad.jsonl", true);
        EXPECT_EQ(r.exitCode, 1) << d.name;
        EXPECT_NE(r.out.find(d.says), std::string::npos) << d.name << ": " << r.out;
    }
    Result folder = Sim("play --replay " + dir, true);
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_NE(folder.out.find("not a replay file"), std::string::npos) << folder.out;
    EXPECT_EQ(Sim("play --replay " + file + " --seed 3").exitCode, 2) << "a replay's seed is its own";
}
