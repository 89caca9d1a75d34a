// fruitarc-sim play and validate: one line per play, the same for the same
// seed, a trace of events before it, and one JSON line per template.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {
// The exit code stays -1 when the pipe cannot be opened or the command does not exit normally, so
// it cannot pass for the 0, 1 or 2 that the tests expect.
struct Result {
    int exitCode = -1;
    std::vector<std::string> lines;
};

Result Sim(const std::string& args) {
    Result r;
    // popen hands the string to a shell, so the arguments are split there. Standard error is
    // dropped, which keeps diagnostics out of the lines that get parsed as JSON.
    FILE* pipe = popen((std::string(FRUITARC_SIM_PATH) + " " + args + " 2>/dev/null").c_str(), "r");
    if (!pipe) return r;
    std::string out;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), int(buf.size()), pipe)) out += buf.data();
    // The pipe is read to its end before this call. pclose waits for the command, and closing
    // earlier could cut off a program that is still writing.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(out);
    // getline strips the newline and gives no extra empty line after the last one, so a single
    // printed summary counts as one line.
    for (std::string line; std::getline(in, line);) r.lines.push_back(line);
    return r;
}
}  // namespace

TEST(SimPlay, PrintsOneSummaryThatTheSeedDecides) {
    const Result a = Sim("play --template 3 --seed 7 --policy hold");
    const Result b = Sim("play --template 3 --seed 7 --policy hold");
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(a.lines.size(), 1u);
    // The raw text is compared, so key order and number formatting must repeat too, not just the
    // parsed values.
    EXPECT_EQ(a.lines, b.lines);
    const auto j = nlohmann::json::parse(a.lines[0]);
    for (const char* key : {"template", "seed", "policy", "won", "balls", "survivors", "gems", "frames"})
        EXPECT_TRUE(j.contains(key)) << key;
    EXPECT_EQ(j["template"], 3);
    EXPECT_EQ(j["policy"], "hold");
    EXPECT_TRUE(j["ended"].get<bool>());
    EXPECT_LE(j["survivors"].get<int>(), j["balls"].get<int>());
}

TEST(SimPlay, TheTraceExplainsTheSummary) {
    const Result r = Sim("play --template 3 --seed 2 --policy tap --trace");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_GT(r.lines.size(), 2u);
    const auto summary = nlohmann::json::parse(r.lines.back());
    int shots = 0, removed = 0, gems = 0, ends = 0;
    long long lastFrame = 0;
    // The bound i + 1 < size leaves out the last line, which is the summary and has been parsed
    // above.
    for (size_t i = 0; i + 1 < r.lines.size(); ++i) {
        const auto e = nlohmann::json::parse(r.lines[i]);
        ASSERT_TRUE(e.contains("event") && e.contains("frame") && e.contains("gameTime")) << r.lines[i];
        EXPECT_GE(e["frame"].get<long long>(), lastFrame) << "in frame order";
        lastFrame = e["frame"];
        const std::string kind = e["event"];
        // Each comparison adds 0 or 1 to its counter.
        shots += kind == "shot";
        removed += kind == "removed";
        gems += kind == "gem";
        ends += kind == "level_end";
        if (kind == "shot" || kind == "bounce" || kind == "land" || kind == "removed") {
            EXPECT_TRUE(e.contains("ball"));
        }
        if (kind == "removed") {
            EXPECT_TRUE(e.contains("object")) << "names the obstacle";
        }
    }
    EXPECT_EQ(ends, 1);
    // A lost ball must leave exactly one removal event: 10 balls with 7 survivors need 3 of them.
    EXPECT_EQ(summary["balls"].get<int>() - summary["survivors"].get<int>(), removed);
    EXPECT_EQ(summary["gems"].get<int>(), gems);
    EXPECT_GE(shots, summary["balls"].get<int>()) << "every ball is shot at least once";
}

TEST(SimPlay, RejectsAnUnknownTemplateOrPolicy) {
    // The two exit codes differ on purpose here: a template number that does not exist gives 1,
    // while a bad policy name or frame rate gives 2.
    EXPECT_EQ(Sim("play --template 99").exitCode, 1);
    EXPECT_EQ(Sim("play --template 1 --policy walk").exitCode, 2);
    EXPECT_EQ(Sim("play --template 1 --fps 0").exitCode, 2);
}

TEST(SimValidate, PrintsOneJsonLinePerTemplate) {
    const Result r = Sim("validate --runs 1 --json");
    ASSERT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.lines.size(), 22u);
    for (size_t t = 0; t < r.lines.size(); ++t) {
        const auto j = nlohmann::json::parse(r.lines[t]);
        // Templates are numbered from 0 and printed in order, so the line index is the template
        // number, 0 to 21.
        EXPECT_EQ(j["template"], int(t));
        EXPECT_EQ(j["runs"], 1);
        EXPECT_EQ(j["wins"], 1) << "template " << t;
        EXPECT_GE(j["mean_survival"].get<double>(), 0.0);
        EXPECT_LE(j["mean_survival"].get<double>(), 1.0);
    }
}
