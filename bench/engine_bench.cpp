// Per-frame cost of the engine with 2,000 nodes that each carry a trivial
// per-frame component, and the heap allocations of a steady-state frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "AllocCounter.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

namespace {
struct Spinner : Component {
    float angle = 0;
    void Update() override {
        angle += 90.0f * Time::deltaTime();
        node().localRotation = Quat::Euler(0, angle, 0);
    }
};

void BM_EngineFrame(benchmark::State& state) {
    EngineConfig config;
    config.seed = 1;
    Engine engine(std::move(config));
    engine.scenes().Register(0, "bench", [](Scene& s) {
        for (int i = 0; i < 2000; ++i) {
            Node& n = s.CreateNode("n");
            n.localPosition = {float(i % 50), float(i / 50), 0};
            n.AddComponent<Spinner>();
        }
    });
    engine.scenes().LoadSceneNow(0);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60.0);  // warm up past Start

    long long frames = 0;
    long long allocsBefore = AllocCount();
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        ++frames;
    }
    double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count());
    long long allocs = AllocCount() - allocsBefore;
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    // One "update" is one component's per-frame call inside a full frame.
    state.counters["ns_per_update"] = ns / double(frames) / 2000.0;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
