// 10,000 concurrent tweens, half of them node positions (3 floats) and half
// colours (4 floats), advanced one 60 fps frame per iteration: our tween
// system against the same work done with tweeny. Every tween runs back and
// forth for ever; ours restarts by starting a fresh tween from its completion
// action (the pooled path the game uses), tweeny's by reversing direction.
// Counters of our run: ns_per_update (nanoseconds per tween advanced one
// frame) and allocs_per_frame (operator new calls during the steps). The
// last line printed is "ratio_vs_tweeny: X.XX", tweeny's time per update
// divided by ours.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <tweeny/tweeny.h>
#pragma GCC diagnostic pop

#include "common/Color.h"
#include "common/Pcg32.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

// Every allocation of the process goes through here and is counted. The
// replaced new and delete pair malloc with free, which GCC cannot see.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
static size_t g_allocations = 0;

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
constexpr int kPositions = 5000;
constexpr int kColours = 5000;
constexpr int kTweens = kPositions + kColours;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 240;  // every tween has restarted at least once

double g_oursNs = 0;
double g_tweenyNs = 0;

struct Swatch : Object {
    Color color;
};

// The scene both libraries animate, with the same random ends and durations.
struct Scene10k {
    Engine engine{MakeConfig()};
    std::vector<Node*> nodes;
    std::vector<Swatch> swatches{size_t(kColours)};
    std::vector<Vec3> posA, posB;
    std::vector<Color> colA, colB;
    std::vector<float> durations;  // seconds, 0.5 to 2.5

    static EngineConfig MakeConfig() {
        EngineConfig c;
        c.seed = 7;
        return c;
    }
    Scene10k() {
        engine.scenes().Register(0, "bench", [](Scene&) {});
        engine.scenes().LoadSceneNow(0);
        Pcg32 rng(42);
        auto r = [&] { return float(rng.NextDouble()); };
        for (int i = 0; i < kPositions; ++i) {
            nodes.push_back(&engine.scene().CreateNode("n"));
            posA.push_back({r() * 10, r() * 10, r() * 10});
            posB.push_back({r() * 10, r() * 10, r() * 10});
            nodes.back()->localPosition = posA.back();
        }
        for (int i = 0; i < kColours; ++i) {
            colA.push_back({r(), r(), r(), r()});
            colB.push_back({r(), r(), r(), r()});
            swatches[size_t(i)].color = colA.back();
        }
        for (int i = 0; i < kTweens; ++i) durations.push_back(0.5f + 2 * r());
    }
};

// Ours: a tween to the far end whose completion action starts the way back.
Scene10k* g_scene = nullptr;
void StartPosition(int i, bool forth) {
    Scene10k& s = *g_scene;
    Tweens::LocalMove(*s.nodes[size_t(i)], forth ? s.posB[size_t(i)] : s.posA[size_t(i)], s.durations[size_t(i)])
        .OnComplete([i, forth] { StartPosition(i, !forth); });
}
void StartColour(int i, bool forth) {
    Scene10k& s = *g_scene;
    Swatch& sw = s.swatches[size_t(i)];
    Tweens::ToField(sw, sw.color, forth ? s.colB[size_t(i)] : s.colA[size_t(i)], s.durations[size_t(kPositions + i)])
        .OnComplete([i, forth] { StartColour(i, !forth); });
}

void BM_Ours(benchmark::State& state) {
    Scene10k scene;
    g_scene = &scene;
    TweenSystem& tweens = TweenSystem::Current();
    for (int i = 0; i < kPositions; ++i) StartPosition(i, true);
    for (int i = 0; i < kColours; ++i) StartColour(i, true);
    for (int f = 0; f < kWarmFrames; ++f) tweens.Step(kFrame);

    size_t allocations = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const size_t before = g_allocations;
        tweens.Step(kFrame);
        allocations += g_allocations - before;
    }
    auto t1 = std::chrono::steady_clock::now();
    const double frames = double(state.iterations());
    g_oursNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / (frames * kTweens);
    state.counters["ns_per_update"] = g_oursNs;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    state.counters["active_tweens"] = tweens.ActiveCount();
    benchmark::DoNotOptimize(scene.nodes[0]->localPosition);
    g_scene = nullptr;
}
BENCHMARK(BM_Ours)->Unit(benchmark::kMicrosecond);

// tweeny: the same tweens (out-quad, same ends and durations), stepped in
// whole milliseconds as it counts time, values copied to the same targets.
template <class T>
void StepBackAndForth(T& t, int32_t ms) {
    t.step(ms);
    if (t.direction() > 0 && t.progress() >= 1)
        t.backward();
    else if (t.direction() < 0 && t.progress() <= 0)
        t.forward();
}

void BM_Tweeny(benchmark::State& state) {
    Scene10k scene;
    std::vector<tweeny::tween<float, float, float>> positions;
    std::vector<tweeny::tween<float, float, float, float>> colours;
    positions.reserve(kPositions);
    colours.reserve(kColours);
    for (int i = 0; i < kPositions; ++i) {
        Vec3 a = scene.posA[size_t(i)], b = scene.posB[size_t(i)];
        positions.push_back(tweeny::from(a.x, a.y, a.z)
                                .to(b.x, b.y, b.z)
                                .during(uint32_t(scene.durations[size_t(i)] * 1000))
                                .via(tweeny::easing::quadraticOut));
    }
    for (int i = 0; i < kColours; ++i) {
        Color a = scene.colA[size_t(i)], b = scene.colB[size_t(i)];
        colours.push_back(tweeny::from(a.r, a.g, a.b, a.a)
                              .to(b.r, b.g, b.b, b.a)
                              .during(uint32_t(scene.durations[size_t(kPositions + i)] * 1000))
                              .via(tweeny::easing::quadraticOut));
    }
    auto frame = [&](int32_t ms) {
        for (int i = 0; i < kPositions; ++i) {
            auto& t = positions[size_t(i)];
            StepBackAndForth(t, ms);
            const auto& v = t.peek();
            scene.nodes[size_t(i)]->localPosition = {v[0], v[1], v[2]};
        }
        for (int i = 0; i < kColours; ++i) {
            auto& t = colours[size_t(i)];
            StepBackAndForth(t, ms);
            const auto& v = t.peek();
            scene.swatches[size_t(i)].color = {v[0], v[1], v[2], v[3]};
        }
    };
    for (int f = 0; f < kWarmFrames; ++f) frame(17);

    size_t allocations = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const size_t before = g_allocations;
        frame(17);
        allocations += g_allocations - before;
    }
    auto t1 = std::chrono::steady_clock::now();
    const double frames = double(state.iterations());
    g_tweenyNs = std::chrono::duration<double, std::nano>(t1 - t0).count() / (frames * kTweens);
    state.counters["ns_per_update"] = g_tweenyNs;
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    benchmark::DoNotOptimize(scene.nodes[0]->localPosition);
}
BENCHMARK(BM_Tweeny)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("ours_ns_per_update: %.2f\n", g_oursNs);
    std::printf("tweeny_ns_per_update: %.2f\n", g_tweenyNs);
    std::printf("ratio_vs_tweeny: %.2f\n", g_oursNs > 0 ? g_tweenyNs / g_oursNs : 0.0);
    return 0;
}
