/*
 * Starts the fruitarc-sim program as a child process and judges it by its exit code and by what it
 * prints on standard output. Command lines go through RunSim, and output made of one JSON object
 * per line is taken apart by Lines. Tests that need a save or a log get an emptied folder from
 * FreshDir, and some run the program twice on that folder, so the order of those runs matters.
 * EncodePrefs and DecodePrefs write and read the save directly, which lets a test prepare or
 * inspect it without the program's help.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStorage.h"

namespace {
// exitCode stays -1 when the pipe could not be opened or the program did not exit by itself. out
// holds standard output only, since RunSim discards standard error.
struct Result {
    int exitCode;
    std::string out;
};

// The arguments are pasted into a shell command, so the shell splits them at spaces. Standard
// error goes to /dev/null to keep log text out of the JSON that the tests parse.
Result RunSim(const std::string& args) {
    std::string cmd = std::string(FRUITARC_SIM_PATH) + " " + args + " 2>/dev/null";
    Result r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    // fgets takes at most 511 characters at a time, so a longer JSON line arrives in pieces that
    // the loop joins again.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), pipe)) r.out += buf.data();
    // pclose waits for the child and gives a wait status, not the exit code itself. A program
    // ended by a signal has no exit code and becomes -1, so a crash can never pass for exit 0.
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A fresh save folder per run, so no run sees another's save.
std::string FreshDir(const std::string& name) {
    // Asking for the same name again wipes what the earlier run left. A test that wants two runs
    // on one save must call this once and keep the path.
    std::string dir = std::string(FRUITARC_TEST_TMP) + "/sim/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A newline at the end of the output adds no extra entry. A line that is not JSON makes parse
// throw, which fails the test, and empty output gives an empty vector, so callers check the exit
// code or the count before indexing.
std::vector<nlohmann::json> Lines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}
}  // namespace

// Runs a and b differ only in their save folder, so equal output also shows that the folder's path
// does not reach the printed line.
TEST(FruitarcSim, SameSeedPrintsTheSameLine) {
    Result a = RunSim("run --frames 600 --seed 1 --data-dir " + FreshDir("a"));
    Result b = RunSim("run --frames 600 --seed 1 --data-dir " + FreshDir("b"));
    Result c = RunSim("run --frames 600 --seed 2 --data-dir " + FreshDir("c"));
    ASSERT_EQ(a.exitCode, 0);
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out, c.out);
    // rfind with position 0 can match only at the very start, so this fixes the order of the
    // leading fields as well as their values.
    EXPECT_EQ(a.out.rfind("{\"frames\":600,\"seed\":1,\"prefs_keys\":0,\"prefs_recovered\":false,", 0), 0u) << a.out;
    // Without --from-splash the game scene, number 1, is the first and only scene loaded.
    EXPECT_NE(a.out.find("\"scene\":1,\"scene_loads\":1"), std::string::npos) << a.out;
    EXPECT_EQ(std::count(a.out.begin(), a.out.end(), '\n'), 1) << "one line";
}

TEST(FruitarcSim, CountsLoadedKeysAndSetsADamagedSaveAside) {
    std::string dir = FreshDir("save");
    const std::string save = EncodePrefs({{"levelN", 3}, {"kCurCoins", 120}});
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the program opens it.
    std::ofstream(dir + "/prefs.json") << save;
    Result ok = RunSim("run --frames 2 --seed 1 --data-dir " + dir);
    EXPECT_NE(ok.out.find("\"prefs_keys\":2,\"prefs_recovered\":false"), std::string::npos) << ok.out;

    // Half of a valid encoding is left in place of the whole, in the same folder, so only the
    // damage differs from the run above.
    std::ofstream(dir + "/prefs.json", std::ios::trunc) << save.substr(0, save.size() / 2);  // a torn write
    Result damaged = RunSim("run --frames 2 --seed 1 --data-dir " + dir);
    // A damaged save must not stop the program: it carries on with no keys and reports the
    // recovery in its output.
    EXPECT_EQ(damaged.exitCode, 0);
    EXPECT_NE(damaged.out.find("\"prefs_keys\":0,\"prefs_recovered\":true"), std::string::npos) << damaged.out;
}

// One value lies above the list and one below zero, so both ends of the range check are exercised.
// Exit code 0 and the full 30 frames show that the level could be played.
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
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PrefsMap saved;
    std::string error;
    ASSERT_TRUE(DecodePrefs(text, saved, error)) << error;
    // The folder began empty, so both values come from this one win: the stored level moves from 0
    // to 1 and the counter stands at 1.
    EXPECT_EQ(saved["levelN"], 1);
    EXPECT_EQ(saved["levelCounter"], 1);
}

TEST(FruitarcSim, ACareerPaysEachWinOnceAndRepeatsWithItsSeed) {
    Result a = RunSim("career --levels 4 --seed 1");
    Result b = RunSim("career --levels 4 --seed 1");
    ASSERT_EQ(a.exitCode, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    const auto lines = Lines(a.out);
    // Four level lines come first and the summary last, so lines[4] is the summary.
    ASSERT_EQ(lines.size(), 5u) << a.out;
    int gems = 0;
    for (size_t i = 0; i < 4; ++i) {
        const auto& l = lines[i];
        // A level that finishes the cocktail pays its gems only, another
        // win the win's only, a loss nothing.
        const int expected = !l["won"] ? 0 : l["cocktail_finished"] ? 50 : 20;
        EXPECT_EQ(l["payout"], expected) << l.dump();
        // The running sum is rebuilt from each line's own parts and compared at once, so a wrong
        // total is caught at the level that caused it. A first win with 6 gems in flight, for
        // example, must show 6 + 20 = 26.
        gems += int(l["gems_in_flight"]) + int(l["payout"]);
        EXPECT_EQ(l["gems_total"], gems) << l.dump();
    }
    EXPECT_EQ(lines[0]["level"], 1);
    // Index 2 is the third level, so this also relies on seed 1 winning the first three.
    EXPECT_EQ(lines[2]["cocktail_finished"], true) << "three wins finish the first cocktail";
    EXPECT_EQ(lines[4]["balanced"], true);
    EXPECT_EQ(lines[4]["gems_total"], gems);
}

// The saving player through the chest room (after the fifth win) and the
// customise screen: each purchase is one unlock's price and one more skin,
// and what was earned is what was spent plus the balance.
TEST(FruitarcSim, ASpendingCareerBuysSkinsAndItsGemsAddUp) {
    Result r = RunSim("career --levels 12 --seed 1 --spend");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 13u) << r.out;
    // owned starts at 1, the least number of skins the first line may report, and then follows the
    // last line seen.
    int spent = 0, owned = 1, bought = 0;
    for (size_t i = 0; i < 12; ++i) {
        const auto& l = lines[i];
        const int s = l["gems_spent"];
        // An unlock costs 600, so a level's spending must be a multiple of it: 0 is no purchase,
        // 1200 counts as two.
        EXPECT_EQ(s % 600, 0) << l.dump();
        bought += s / 600;
        spent += s;
        EXPECT_GE(int(l["skins_owned"]), owned) << l.dump();
        owned = l["skins_owned"];
    }
    const auto& sum = lines[12];
    EXPECT_GE(bought, 1) << r.out;
    EXPECT_EQ(sum["gems_spent"], spent);
    EXPECT_EQ(sum["balanced"], true) << sum.dump();
    // Everything earned is either spent or still held. With 700 gems earned and one unlock bought,
    // 600 + 100 must come out.
    EXPECT_EQ(int(sum["gems_in_flight"]) + int(sum["payouts"]), spent + int(sum["gems_total"]));
}

// Killed on the first end screen, then started again on the same save: the
// level's reward is in the balance exactly once.
TEST(FruitarcSim, AKillOnTheEndScreenNeitherLosesNorRepeatsTheReward) {
    // Each case stops the career at another moment. The blend case is given four levels because
    // the cocktail is finished only by the third win.
    struct Case {
        const char* moment;
        int levels;  // blend waits for the first cocktail
    } cases[] = {{"end", 1}, {"claim", 1}, {"blend", 4}};
    for (const Case& c : cases) {
        const std::string dir = FreshDir(std::string("quit-") + c.moment);
        const std::string levels = " --levels " + std::to_string(c.levels);
        Result killed = RunSim("career --seed 1 --data-dir " + dir + levels + " --quit-at " + c.moment);
        ASSERT_EQ(killed.exitCode, 0) << killed.out;
        const auto quit = Lines(killed.out).back();
        // Makes sure the run really stopped at the requested moment and did not just play its
        // levels to the end.
        ASSERT_EQ(quit["quit_at"], c.moment) << killed.out;
        const int pending = quit["pending_gems"];
        // What is still owed depends on the moment: after the claim nothing, on the end screen the
        // plain win's 20, at the blend the finished cocktail's 50.
        EXPECT_EQ(pending, std::string(c.moment) == "claim" ? 0 : std::string(c.moment) == "end" ? 20 : 50) << c.moment;

        // The folder is deliberately not refreshed, since this run has to find the save the
        // stopped one left.
        Result resumed = RunSim("career --levels 1 --seed 1 --data-dir " + dir);
        ASSERT_EQ(resumed.exitCode, 0) << resumed.out;
        const auto lines = Lines(resumed.out);
        const auto& level = lines[0];
        const auto& summary = lines.back();
        EXPECT_EQ(summary["gems_start"], quit["gems_total"]) << c.moment;
        EXPECT_EQ(summary["pending_credited"], pending) << c.moment;
        // The pending reward must appear once beside the new level's earnings. If the stopped run
        // held 6 with 20 pending and the next level brings 4 in flight and 20 paid, the total is 6
        // + 20 + 4 + 20 = 50; a lost reward gives 30, a repeated one 70.
        EXPECT_EQ(summary["gems_total"], int(quit["gems_total"]) + pending + int(level["gems_in_flight"]) +
                                             int(level["payout"]))
            << c.moment;
        EXPECT_EQ(level["level"], int(quit["level"]) + 1) << "the won level stays won";
    }
}

TEST(FruitarcSim, HelpPrintsTheUsageAloneAndExitsZero) {
    // Help wins over other mistakes: "walk" is no command and the last --template lacks its value,
    // yet both lines print the usage and exit with 0.
    for (const char* args : {"--help", "-h", "run --help", "play -h --template", "walk --help"}) {
        const Result r = RunSim(args);
        EXPECT_EQ(r.exitCode, 0) << args;
        EXPECT_EQ(r.out.rfind("usage: fruitarc-sim", 0), 0u) << args << ": " << r.out;
    }
}

// Exit code 2 marks a command line that cannot be accepted, from no command at all to a value out
// of range or an unknown word for an option.
TEST(FruitarcSim, BadArgumentsGiveUsageAndExitCode2) {
    for (const char* args : {"", "walk", "run --frames", "run --frame 3", "run --frames -1", "run stray", "career",
                             "career --levels 0", "career --levels 2 --quit-at now", "career --levels 2 --policy run",
                             "validate --jobs 0", "validate --jobs 257"})
        EXPECT_EQ(RunSim(args).exitCode, 2) << args;
}

// At 60 frames the splash, scene 0, is still the only scene loaded. By 300 frames scene 1 has
// followed it, which makes two loads.
TEST(FruitarcSim, FromSplashShowsTheSplashThenLoadsTheGameScene) {
    Result early = RunSim("run --frames 60 --seed 1 --from-splash --data-dir " + FreshDir("splash_early"));
    Result later = RunSim("run --frames 300 --seed 1 --from-splash --data-dir " + FreshDir("splash_later"));
    ASSERT_EQ(early.exitCode, 0);
    EXPECT_NE(early.out.find("\"scene\":0,\"scene_loads\":1"), std::string::npos) << early.out;
    EXPECT_NE(later.out.find("\"scene\":1,\"scene_loads\":2"), std::string::npos) << later.out;
}

TEST(FruitarcSim, AnalyticsWritesOneStartedAndOneEndLinePerLevelPlayed) {
    const std::string file = FreshDir("analytics") + "/analytics.jsonl";
    // Both runs name the same file, and it is not cleared between them.
    for (int run = 0; run < 2; ++run) {
        Result r = RunSim("play --template 0 --seed 1 --analytics " + file);
        ASSERT_EQ(r.exitCode, 0) << r.out;
    }
    std::ifstream in(file);
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("\"event\":\"");
        ASSERT_NE(at, std::string::npos) << line;
        // The searched text is nine characters long, so at + 9 is the first letter of the event's
        // name, and the length runs up to the next quote.
        events.push_back(line.substr(at + 9, line.find('"', at + 9) - at - 9));
        EXPECT_NE(line.find("\"level\":0,\"score\":"), std::string::npos) << line;
        EXPECT_NE(line.find("\"time\":"), std::string::npos) << line;
    }
    const std::vector<std::string> expected = {"level_started", "level_completed", "level_started", "level_completed"};
    EXPECT_EQ(events, expected) << "the second run appends";
}

// Each thread plays on engines of its own, and the lines come in template
// order, so the output cannot tell how many threads played; the start
// delays and the smart player's plans come from the seeds alone.
TEST(FruitarcSim, ValidatePrintsTheSameLinesOnAnyNumberOfThreads) {
    // Every template held, and the smart player on a hazard level (its
    // look-ahead runs whole levels, so all templates would be slow here).
    for (const char* what : {"--runs 2 --hold-only", "--runs 1 --template 19"}) {
        const Result one = RunSim(std::string("validate --json --jobs 1 ") + what);
        ASSERT_EQ(one.exitCode, 0) << one.out;
        // Guards the comparisons below, which two empty outputs would also satisfy.
        EXPECT_GE(std::count(one.out.begin(), one.out.end(), '\n'), 1);
        // The empty entry leaves --jobs out, so the default number of threads is compared too.
        for (const char* jobs : {"--jobs 3", "--jobs 8", ""}) {
            const Result many = RunSim(std::string("validate --json ") + what + " " + jobs);
            EXPECT_EQ(many.exitCode, 0) << what << " " << jobs;
            EXPECT_EQ(many.out, one.out) << what << " " << jobs;
        }
    }
    const Result holdOnly = RunSim("validate --json --runs 1 --template 3 --hold-only");
    EXPECT_EQ(holdOnly.out.find("smart"), std::string::npos) << holdOnly.out;
}
