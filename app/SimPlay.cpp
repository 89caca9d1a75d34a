#include "SimPlay.h"

#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "LevelPlayer.h"
#include "SimAnalytics.h"
#include "SimUsage.h"

int SimPlay(const CommandLine& args) {
    std::string error;
    uint64_t templateIndex = 0, seed = 1, fps = 60, maxFrames = 60 * 180;
    if (!args.CheckKnown({"template", "seed", "policy", "fps", "max-frames", "assets", "data-dir", "trace",
                         "analytics"}, error) ||
        !args.GetUnsigned("template", templateIndex, error) || !args.GetUnsigned("seed", seed, error) ||
        !args.GetUnsigned("fps", fps, error) || !args.GetUnsigned("max-frames", maxFrames, error))
        return SimUsageError(error);
    PlayRequest request;
    if (!InputPolicy::Parse(args.Get("policy", "hold"), request.policy))
        return SimUsageError("--policy must be hold, tap or pulse, not '" + args.Get("policy") + "'");
    if (fps < 10 || fps > 1000) return SimUsageError("--fps must lie between 10 and 1000");
    request.templateIndex = int(templateIndex);
    request.seed = seed;
    request.fps = int(fps);
    request.maxFrames = (long long)maxFrames;
    request.assetsDir = args.Get("assets");
    request.dataDir = args.Get("data-dir");
    request.makeAnalytics = SimAnalytics(args);
    if (args.Has("trace"))
        request.onEvent = [](const GameEvent& e) { std::printf("%s\n", GameEventJson(e).c_str()); };

    PlayResult result = PlayLevel(request);
    if (!result.ok) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("%s\n", PlaySummaryJson(request, result).c_str());
    return 0;
}
