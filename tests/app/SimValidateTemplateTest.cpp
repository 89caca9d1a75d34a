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

    const Result missing = Sim("validate --template 99 --runs 1");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.out.find("no level template 99"), std::string::npos) << missing.out;
}
