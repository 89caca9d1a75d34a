#include "SimValidate.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "LevelPlayer.h"
#include "SimUsage.h"
#include "content/AssetsDir.h"
#include "core/GameContent.h"

int SimValidate(const CommandLine& args) {
    std::string error;
    uint64_t runs = 20, only = 0;
    if (!args.CheckKnown({"runs", "assets", "json", "template"}, error) || !args.GetUnsigned("runs", runs, error) ||
        !args.GetUnsigned("template", only, error))
        return SimUsageError(error);
    if (runs < 1) return SimUsageError("--runs must be at least 1");
    const bool json = args.Has("json");

    // Every level file must load before any is played.
    const std::string assets = args.Get("assets").empty() ? DefaultAssetsDir() : args.Get("assets");
    GameContent content;
    if (!content.Load(assets, error)) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", error.c_str());
        return 1;
    }

    // --template N checks one level (a designer's loop on the level being edited).
    int first = 0, last = int(content.levels.size()) - 1;
    if (args.Has("template")) {
        if (only > uint64_t(last)) {
            std::fprintf(stderr, "fruitarc-sim: no level template %llu (the levels are 0 to %d)\n",
                         (unsigned long long)only, last);
            return 1;
        }
        first = last = int(only);
    }
    if (!json) std::printf("template  runs  wins  win_rate  mean_survival  mean_seconds\n");
    int failing = 0;
    for (int t = first; t <= last; ++t) {
        int wins = 0;
        double survival = 0, seconds = 0;
        for (uint64_t r = 0; r < runs; ++r) {
            PlayRequest request;
            request.templateIndex = t;
            request.seed = r + 1;
            request.content = &content;
            const PlayResult result = PlayLevel(request);
            if (!result.ok) {
                std::fprintf(stderr, "fruitarc-sim: %s\n", result.error.c_str());
                return 1;
            }
            wins += result.won ? 1 : 0;
            survival += result.balls > 0 ? double(result.survivors) / double(result.balls) : 0;
            seconds += result.gameTime;
        }
        const double meanSurvival = survival / double(runs);
        if (wins == 0) ++failing;
        if (json) {
            nlohmann::ordered_json out;
            out["template"] = t;
            out["runs"] = runs;
            out["wins"] = wins;
            out["mean_survival"] = std::round(meanSurvival * 1000.0) / 1000.0;
            std::printf("%s\n", out.dump().c_str());
        } else {
            std::printf("%8d  %4d  %4d  %8.2f  %13.3f  %12.1f%s\n", t, int(runs), wins, double(wins) / double(runs),
                        meanSurvival, seconds / double(runs), wins == 0 ? "  NEVER WON" : "");
        }
        std::fflush(stdout);
    }
    return failing == 0 ? 0 : 1;
}
