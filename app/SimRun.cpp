#include "SimRun.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "core/boot/GameBoot.h"
#include "core/GameScene.h"
#include "SimAnalytics.h"
#include "SimUsage.h"
#include "common/RandomHelper.h"
#include "core/settings/RemoteGameConfig.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/random/Random.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/services/HeadlessHaptics.h"

int SimRun(const CommandLine& args) {
    std::string error;
    uint64_t frames = 600;
    uint64_t seed = 0;
    if (!args.CheckKnown({"frames", "seed", "data-dir", "assets", "from-splash", "analytics"}, error) ||
        !args.GetUnsigned("frames", frames, error) || !args.GetUnsigned("seed", seed, error))
        return SimUsageError(error);

    // Set up.
    BootOptions options;
    // Without --seed the option keeps its own default, so the 0 above is never passed on as a
    // seed.
    if (args.Has("seed")) options.seed = seed;
    options.dataDir = args.Get("data-dir");
    options.assetsDir = args.Get("assets");
    options.makeAnalytics = SimAnalytics(args);
    GameBoot boot(options);
    if (!boot.ok()) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", boot.error().c_str());
        return 1;
    }
    Engine& engine = boot.engine();
    // Both are read before the scene is loaded, so they describe the save as boot found it.
    const size_t prefsKeys = engine.prefs().LoadedKeyCount();
    const bool prefsRecovered = engine.prefs().Recovered();

    // Loop.
    boot.LoadFirstScene(args.Has("from-splash"));
    HeadlessDriver driver(engine);
    driver.Run((long long)frames);

    // Report: nothing here may depend on the wall clock, so one seed always
    // prints one line.
    std::vector<std::string> remoteProblems;
    RemoteGameConfig::FromRemote(boot.kit().remoteValues(), &remoteProblems);
    const Scene* scene = engine.scenes().ActiveScene();
    nlohmann::ordered_json out;
    out["frames"] = frames;
    // The engine's own seed, since the local one stays 0 without --seed; passing the printed value
    // back repeats the run's seed.
    out["seed"] = engine.seed();
    out["prefs_keys"] = prefsKeys;
    out["prefs_recovered"] = prefsRecovered;
    // -1 stands for no active scene.
    out["scene"] = scene ? scene->buildIndex() : -1;
    out["scene_loads"] = engine.scenes().LoadCount();
    // Rounded to milliseconds: 1.23456 becomes 1235 and prints as 1.235.
    out["game_time"] = std::round(engine.clock().time() * 1000.0) / 1000.0;
    out["remote_keys"] = boot.kit().remoteValues().entries.size();
    out["remote_problems"] = remoteProblems.size();
    out["kit_calls"] = boot.kit().recorded();
    out["haptic_calls"] = boot.haptics().recorded();
    // One draw from each generator after the run: equal seeds, equal draws.
    out["engine_draw"] = Random::Range(0, 1 << 30);
    out["helper_draw"] = RandomHelper::SystemRandom(0, 1 << 30);
    std::printf("%s\n", out.dump().c_str());

    // Tear down: the engine flushes the preferences when it goes.
    return 0;
}
