// The smart player's planning: probes replay the level from its start, so a
// plan costs about (probes) x (frames of the level). validate plays one plan
// per template and seed; these put a number on one, next to the hold run it
// is compared with.
#include <benchmark/benchmark.h>

#include <string>

#include "LevelPlayer.h"
#include "core/GameContent.h"

namespace {
GameContent& Content() {
    static GameContent content;
    static const bool loaded = [] {
        std::string error;
        return content.Load(FRUITARC_ASSETS_DIR, error);
    }();
    (void)loaded;
    return content;
}

void PlayTemplate(benchmark::State& state, InputPolicy::Kind policy) {
    PlayRequest request;
    request.templateIndex = int(state.range(0));
    request.policy = policy;
    request.startDelay = 60;
    request.content = &Content();
    int survivors = 0;
    for (auto _ : state) {
        const PlayResult result = PlayLevel(request);
        survivors = result.survivors;
        benchmark::DoNotOptimize(survivors);
    }
    state.counters["survivors"] = survivors;
}

void BM_HoldLevel(benchmark::State& state) { PlayTemplate(state, InputPolicy::Kind::Hold); }
void BM_SmartLevel(benchmark::State& state) { PlayTemplate(state, InputPolicy::Kind::Smart); }
}  // namespace

// A first hazard level and the gauntlet with the longest smart runs.
BENCHMARK(BM_HoldLevel)->Arg(3)->Arg(19)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmartLevel)->Arg(3)->Arg(19)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
