#include "SimValidate.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "LevelPlayer.h"
#include "SimUsage.h"
#include "TemplateRuns.h"
#include "content/AssetsDir.h"
#include "core/GameContent.h"

namespace {
// More threads than this gain nothing on any machine we run on, and each
// one holds a copy of the content.
constexpr uint64_t kMaxJobs = 256;

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// Means over one policy's runs of a template.
struct PolicyTally {
    int wins = 0;
    double survival = 0, stars = 0, seconds = 0;
};

PolicyTally Tally(std::span<const PlayResult> results) {
    PolicyTally tally;
    for (const PlayResult& result : results) {
        tally.wins += result.won ? 1 : 0;
        tally.survival += result.balls > 0 ? double(result.survivors) / double(result.balls) : 0;
        tally.stars += result.stars;
        tally.seconds += result.gameTime;
    }
    const double n = results.empty() ? 1.0 : double(results.size());
    tally.survival /= n;
    tally.stars /= n;
    tally.seconds /= n;
    return tally;
}

unsigned DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}
}  // namespace

int SimValidate(const CommandLine& args) {
    std::string error;
    uint64_t runs = 20, only = 0;
    uint64_t jobs = DefaultJobs();
    if (!args.CheckKnown({"runs", "jobs", "assets", "json", "template", "hold-only"}, error) ||
        !args.GetUnsigned("runs", runs, error) || !args.GetUnsigned("jobs", jobs, error) ||
        !args.GetUnsigned("template", only, error))
        return SimUsageError(error);
    if (runs < 1) return SimUsageError("--runs must be at least 1");
    if (jobs < 1 || jobs > kMaxJobs) return SimUsageError("--jobs must be from 1 to " + std::to_string(kMaxJobs));
    const bool json = args.Has("json");
    // Looking ahead costs about twenty hold runs per smart run: a designer
    // checking that a level is still won can leave it out.
    const bool holdOnly = args.Has("hold-only");

    // Every level file must load before any is played.
    const std::string assets = args.Get("assets").empty() ? DefaultAssetsDir() : args.Get("assets");
    GameContent content;
    if (!content.Load(assets, error)) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", error.c_str());
        return 1;
    }

    TemplateRuns plays;
    // --template N checks one level (a designer's loop on the level being edited).
    if (args.Has("template")) {
        const int last = int(content.levels.size()) - 1;
        if (only > uint64_t(last)) {
            std::fprintf(stderr, "fruitarc-sim: no level template %llu (the levels are 0 to %d)\n",
                         (unsigned long long)only, last);
            return 1;
        }
        plays.firstTemplate = int(only);
        plays.templateCount = 1;
    }
    if (!json)
        std::printf("template  runs  hold_wins  hold_survival  hold_stars  smart_survival  smart_stars  hold_s  smart_s\n");
    int failing = 0;
    // Results come in template, policy and seed order whatever the number
    // of threads, so the sums and the lines are the same for every --jobs.
    const auto printTemplate = [&](int t, std::span<const PlayResult> results) {
        const PolicyTally hold = Tally(results.first(size_t(runs)));
        const PolicyTally smart = holdOnly ? PolicyTally{} : Tally(results.subspan(size_t(runs)));
        // The casual player must win every start it is given.
        const bool holdLost = hold.wins < int(runs);
        if (holdLost) ++failing;
        if (json) {
            nlohmann::ordered_json out;
            out["template"] = t;
            out["runs"] = runs;
            out["wins"] = hold.wins;
            out["mean_survival"] = Round3(hold.survival);
            out["hold_survival"] = Round3(hold.survival);
            out["hold_stars"] = Round3(hold.stars);
            if (!holdOnly) {
                out["smart_wins"] = smart.wins;
                out["smart_survival"] = Round3(smart.survival);
                out["smart_stars"] = Round3(smart.stars);
            }
            std::printf("%s\n", out.dump().c_str());
        } else {
            std::printf("%8d  %4d  %9d  %13.3f  %10.2f", t, int(runs), hold.wins, hold.survival, hold.stars);
            if (holdOnly) std::printf("  %14s  %11s  %6.1f  %7s", "-", "-", hold.seconds, "-");
            else std::printf("  %14.3f  %11.2f  %6.1f  %7.1f", smart.survival, smart.stars, hold.seconds, smart.seconds);
            std::printf("%s\n", holdLost ? "  HOLD LOST" : "");
        }
        std::fflush(stdout);
    };
    plays.runs = runs;
    plays.jobs = unsigned(jobs);
    plays.policies = {InputPolicy::Kind::Hold};
    if (!holdOnly) plays.policies.push_back(InputPolicy::Kind::Smart);
    plays.startDelays = true;
    if (!plays.Play(content, printTemplate, error)) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", error.c_str());
        return 1;
    }
    return failing == 0 ? 0 : 1;
}
