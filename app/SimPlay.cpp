/*
 * Runs one level from the command line and prints its summary, either fresh or from a replay file.
 * SimPlay parses the options and hands over to ReplayPlay when --replay is given; otherwise it
 * fills a PlayRequest, calls PlayLevel and, with --record, writes the run to a file. ReplayPlay
 * feeds such a file to PlayLevel and compares the summaries. Failures print to stderr and give
 * exit code 1, apart from bad options, which go through SimUsageError.
 */
#include "SimPlay.h"

#include <algorithm>

#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "ContentHash.h"
#include "LevelPlayer.h"
#include "SimAnalytics.h"
#include "Replay.h"
#include "SimUsage.h"
#include "content/AssetsDir.h"

namespace {
// play --replay FILE: the recorded run again, printing the same trace and
// summary; exit 1 when the summary differs from the recorded one.
int ReplayPlay(const CommandLine& args) {
    std::string error;
    // These are set by the recording, so giving one is refused instead of silently ignored.
    for (const char* fixed : {"template", "seed", "policy", "fps", "max-frames", "data-dir", "record"})
        if (args.Has(fixed))
            return SimUsageError(std::string("--replay plays the recorded run; --") + fixed + " cannot change it");
    const std::string path = args.Get("replay");
    const std::string assets = args.Get("assets").empty() ? DefaultAssetsDir() : args.Get("assets");
    Replay replay;
    // ReadFile must come first: it fills the header whose hash CheckContent compares.
    if (!replay.ReadFile(path, error) || !replay.CheckContent(path, assets, error)) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", error.c_str());
        return 1;
    }
    PlayRequest request;
    request.assetsDir = assets;
    request.replay = &replay;
    if (args.Has("trace"))
        request.onEvent = [](const GameEvent& e) { std::printf("%s\n", GameEventJson(e).c_str()); };
    const PlayResult result = PlayLevel(request);
    if (!result.ok) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", result.error.c_str());
        return 1;
    }
    const ReplayHeader& h = replay.header;
    const std::string summary = PlaySummaryJson(h.templateIndex, h.seed, h.policy, h.fps, result);
    std::printf("%s\n", summary.c_str());
    // Compared as text, so key order and number format count as well as the values.
    if (summary != replay.summary) {
        std::fprintf(stderr, "fruitarc-sim: the replay went another way than the recording, which ended with\n%s\n",
                     replay.summary.c_str());
        return 1;
    }
    return 0;
}
}  // namespace

int SimPlay(const CommandLine& args) {
    std::string error;
    // The default limit is 60 * 180 = 10800 frames, three minutes at 60 fps; a higher --fps
    // shortens that time unless --max-frames is raised too.
    uint64_t templateIndex = 0, seed = 1, fps = 60, maxFrames = 60 * 180, startDelay = 0;
    if (!args.CheckKnown({"template", "seed", "policy", "fps", "max-frames", "assets", "data-dir", "trace",
                          "analytics", "record", "replay", "start-delay"},
                         error) ||
        !args.GetUnsigned("start-delay", startDelay, error) ||
        !args.GetUnsigned("template", templateIndex, error) || !args.GetUnsigned("seed", seed, error) ||
        !args.GetUnsigned("fps", fps, error) || !args.GetUnsigned("max-frames", maxFrames, error))
        return SimUsageError(error);
    if (args.Has("replay")) return ReplayPlay(args);
    PlayRequest request;
    if (!InputPolicy::Parse(args.Get("policy", "hold"), request.policy, true))
        return SimUsageError("--policy must be hold, tap, pulse or smart, not '" + args.Get("policy") + "'");
    // Checked while still 64-bit, so a huge value cannot wrap into the range when cast to int.
    if (fps < 10 || fps > 1000) return SimUsageError("--fps must lie between 10 and 1000");
    request.templateIndex = int(templateIndex);
    request.seed = seed;
    request.fps = int(fps);
    request.maxFrames = (long long)maxFrames;
    // Capped at 3600 before the cast; without the option the request keeps its own default.
    if (args.Has("start-delay")) request.startDelay = (long long)std::min<uint64_t>(startDelay, 60 * 60);
    request.assetsDir = args.Get("assets");
    request.dataDir = args.Get("data-dir");
    request.makeAnalytics = SimAnalytics(args);
    if (args.Has("trace"))
        request.onEvent = [](const GameEvent& e) { std::printf("%s\n", GameEventJson(e).c_str()); };
    Replay replay;
    if (args.Has("record")) {
        // Hashed before the run, so a content folder that cannot be hashed stops the command
        // before a level is played.
        replay.header.content = ContentHash(request.assetsDir.empty() ? DefaultAssetsDir() : request.assetsDir, error);
        if (replay.header.content.empty()) {
            std::fprintf(stderr, "fruitarc-sim: %s\n", error.c_str());
            return 1;
        }
        request.record = &replay.input;
    }

    PlayResult result = PlayLevel(request);
    if (!result.ok) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", result.error.c_str());
        return 1;
    }
    const std::string summary = PlaySummaryJson(request, result);
    std::printf("%s\n", summary.c_str());
    if (args.Has("record")) {
        ReplayHeader& h = replay.header;
        h.recordedBy = "fruitarc-sim play";
        h.seed = request.seed;
        h.templateIndex = request.templateIndex;
        h.policy = InputPolicy::Name(request.policy);
        h.fps = request.fps;
        // Known only from the result, which is why the header is completed after the run.
        h.prefs = result.startPrefs;
        // The very string printed above, which a later --replay must reproduce.
        replay.summary = summary;
        if (!replay.WriteFile(args.Get("record"), error)) {
            std::fprintf(stderr, "fruitarc-sim: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
