// fruitarc-sim validate --template N: one level checked, as a designer
// runs it on the level being edited.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace {
struct Result {
    int exitCode;
    std::string out;
};

Result Sim(const std::string& args) {
    const std::string cmd = std::string(FRUITARC_SIM_PATH) + " " + args + " 2>&1";
    Result r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 1024> buf{};
    while (fgets(buf.data(), int(buf.size()), pipe)) r.out += buf.data();
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

TEST(SimValidateTemplate, ChecksThatTemplateOnlyAndRefusesOneThatIsNotThere) {
    const Result one = Sim("validate --template 5 --runs 2 --json");
    ASSERT_EQ(one.exitCode, 0) << one.out;
    ASSERT_EQ(one.out.find('\n'), one.out.size() - 1) << "one line: " << one.out;
    const auto j = nlohmann::json::parse(one.out);
    EXPECT_EQ(j["template"], 5);
    EXPECT_EQ(j["runs"], 2);
    // Both players, each with its survival and stars; the hold columns are
    // also under the keys older readers know.
    EXPECT_EQ(j["wins"], 2);
    EXPECT_EQ(j["mean_survival"], j["hold_survival"]);
    EXPECT_GT(j["smart_survival"].get<double>(), j["hold_survival"].get<double>());
    for (const char* stars : {"hold_stars", "smart_stars"}) {
        EXPECT_GE(j[stars].get<double>(), 0.0) << stars;
        EXPECT_LE(j[stars].get<double>(), 3.0) << stars;
    }

    const Result missing = Sim("validate --template 99 --runs 1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("no level template 99"), std::string::npos) << missing.out;
}
