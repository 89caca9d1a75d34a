// What live editing (--watch) costs while nothing is edited: one poll of
// every content file the game reads (a stat of each), and the reloader's
// whole between-frames call on a running game scene, with the heap
// allocations of each. Both should allocate nothing.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocCounter.h"
#include "core/ContentFileWatch.h"
#include "core/GameContent.h"
#include "core/LiveReload.h"
#include "core/boot/GameBoot.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Engine.h"

namespace {

void BM_ContentWatchPoll(benchmark::State& state) {
    const std::vector<std::string> files = GameContent::SourceFiles(GameContent::kLevelCount);
    ContentFileWatch watch(FRUITARC_ASSETS_DIR, files);
    long long polls = 0;
    const long long before = AllocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(watch.Poll());
        ++polls;
    }
    state.counters["files"] = double(watch.size());
    state.counters["allocs_per_poll"] = double(AllocCount() - before) / double(polls);
}
BENCHMARK(BM_ContentWatchPoll);

// A poll on every call (half a second each), on the game scene's menu.
void BM_LiveReloadIdleUpdate(benchmark::State& state) {
    BootOptions options;
    options.seed = 1;
    options.memoryPrefs = true;
    options.remoteConfig = false;
    GameBoot boot(options);
    if (!boot.ok()) {
        state.SkipWithError(boot.error().c_str());
        return;
    }
    HeadlessDriver driver(boot.engine());
    boot.engine().scenes().LoadSceneNow(kGameSceneIndex);
    LiveReload reload(boot.engine(), boot.content());
    driver.Run(3);
    reload.Update(0);  // the error strip joins the scene once
    long long calls = 0;
    const long long before = AllocCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(reload.Update(ContentFileWatch::kPollSeconds));
        ++calls;
    }
    state.counters["allocs_per_update"] = double(AllocCount() - before) / double(calls);
}
BENCHMARK(BM_LiveReloadIdleUpdate);

}  // namespace

BENCHMARK_MAIN();
