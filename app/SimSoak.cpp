/*
 * Keeps one engine playing level after level and prints its memory use, so growth over a long
 * session shows up. The engine reports each level's end to a counter through the current game
 * event sink, while a scripted finger supplies the input before every step. The loop watches that
 * counter to know when to print and when to stop, and the scene load count to notice a level that
 * never ends.
 */
#include "SimSoak.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "CommandLine.h"
#include "core/boot/GameBoot.h"
#include "InputPolicy.h"
#include "PlayerFinger.h"
#include "SimUsage.h"
#include "core/GameController.h"
#include "core/GameEvents.h"
#include "platform/headless/HeadlessDriver.h"

namespace {
// Resident memory of this process, in KiB (0 where /proc is missing).
long long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    // The first two fields of statm are total and resident size, both in pages; 2500 resident
    // pages of 4096 bytes give 10000 KiB.
    long long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * (long long)::sysconf(_SC_PAGESIZE) / 1024;
}

class LevelCounter : public GameEventSink {
public:
    void OnGameEvent(const GameEvent& e) override {
        // Lost levels count towards --levels too; only the second counter asks for a win.
        if (e.kind != GameEvent::Kind::LevelEnd) return;
        ++levels;
        if (e.won) ++won;
    }
    long long levels = 0;
    long long won = 0;
};

void Report(const LevelCounter& counter, long long frames) {
    nlohmann::ordered_json out;
    out["levels"] = counter.levels;
    out["won"] = counter.won;
    out["frames"] = frames;
    out["rss_kb"] = ResidentKb();
    std::printf("%s\n", out.dump().c_str());
    // Flushed each time, so a piped or killed soak still shows the lines so far.
    std::fflush(stdout);
}
}  // namespace

int SimSoak(const CommandLine& args) {
    std::string error;
    uint64_t levels = 100, seed = 1, every = 1000;
    if (!args.CheckKnown({"levels", "seed", "report-every", "data-dir", "assets"}, error) ||
        !args.GetUnsigned("levels", levels, error) || !args.GetUnsigned("seed", seed, error) ||
        !args.GetUnsigned("report-every", every, error))
        return SimUsageError(error);
    // The interval is a divisor in the loop, so 0 has to be refused here.
    if (every < 1) return SimUsageError("--report-every must be at least 1");

    BootOptions options;
    options.seed = seed;
    options.dataDir = args.Get("data-dir");
    // With no folder given the save lives in memory and the soak leaves the player's own save
    // alone.
    options.memoryPrefs = options.dataDir.empty();
    options.assetsDir = args.Get("assets");
    GameBoot boot(options);
    if (!boot.ok()) {
        std::fprintf(stderr, "fruitarc-sim: %s\n", boot.error().c_str());
        return 1;
    }
    Engine& engine = boot.engine();
    LevelCounter counter;
    // The sink is a plain pointer to a local that is destroyed before the boot object, so both
    // ways out below reset it first.
    GameEventOutput::Current().sink = &counter;
    engine.scenes().LoadSceneAsync(kGameSceneIndex);
    HeadlessDriver driver(engine);
    Report(counter, 0);

    // The scripted player of the desktop autoplay: it waits for each start
    // screen, holds through the level and taps its end screen's buttons. A
    // scene that runs three minutes without the next load means the game is
    // stuck.
    constexpr long long kMaxLevelFrames = 60 * 180;
    PlayerFinger finger(InputPolicy::Kind::Hold);
    // No load count equals -1, so the first pass starts the frame count for its scene.
    int sceneLoads = -1;
    long long frames = 0, sceneFrame = 0;
    while (counter.levels < (long long)levels) {
        if (engine.scenes().LoadCount() != sceneLoads) {
            sceneLoads = engine.scenes().LoadCount();
            sceneFrame = 0;
        }
        // Counted before the step: frame 10800 of a scene still plays, and the next pass gives up
        // with exit code 1.
        if (++sceneFrame > kMaxLevelFrames) {
            std::fprintf(stderr, "fruitarc-sim: level %lld did not end in %lld frames\n", counter.levels + 1,
                         kMaxLevelFrames);
            GameEventOutput::Current().sink = nullptr;
            return 1;
        }
        // The finger acts ahead of the step, so it is given the number of the frame about to run.
        finger.BeforeFrame(engine.clock().frameCount() + 1, engine.input());
        const long long before = counter.levels;
        driver.Step();
        ++frames;
        // A step that ends no level prints nothing, otherwise level 1000 would be reported again
        // on each frame until level 1001 ends.
        if (counter.levels != before && (counter.levels == 1 || counter.levels % (long long)every == 0))
            Report(counter, frames);
    }
    // Prints the end only if the loop has not: 2500 levels with an interval of 1000 report at 1,
    // 1000, 2000 and here at 2500. With --levels 0 the line printed before the loop is the only
    // one.
    if (counter.levels % (long long)every != 0 && counter.levels != 1) Report(counter, frames);
    GameEventOutput::Current().sink = nullptr;
    return 0;
}
