// 10,000 concurrent tweens, half of them node positions (3 floats) and half
// colours (4 floats), advanced one 60 fps frame per iteration: our tween
// system against the same work done with tweeny in its fastest documented
// form, one tween per value of a user vector type (Vec3, and a four-float
// colour) rather than one float per component. Every tween runs back and
// forth for ever; ours restarts by starting a fresh tween from its
// completion action (the pooled path the game uses), tweeny's by reversing
// direction. Counters of each run: ns_per_update (nanoseconds per tween
// advanced one frame) and allocs_per_frame (operator new calls during the
// steps).
//
// After the Google Benchmark runs, both sides are timed again in
// alternating repetitions (the order flipping each time, so drift in the
// machine's load falls on both alike); the last lines printed are each
// side's median and minimum ns per update and "ratio_vs_tweeny: X.XX", the
// median over repetitions of tweeny's time divided by ours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <type_traits>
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
// The tween system's arrays of cache-line records take the aligned forms.
void* operator new(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const size_t a = size_t(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
constexpr int kPositions = 5000;
constexpr int kColours = 5000;
constexpr int kTweens = kPositions + kColours;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 240;  // every tween has restarted at least once

struct Swatch : Object {
    Color color;
};

// The scene both libraries animate, with the same random ends and durations;
// each has its own nodes and swatches (one engine runs at a time, so both
// live in this one).
struct Scene10k {
    Engine engine{MakeConfig()};
    std::vector<Node*> nodes, tweenyNodes;
    std::vector<Swatch> swatches{size_t(kColours)}, tweenySwatches{size_t(kColours)};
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
            tweenyNodes.push_back(&engine.scene().CreateNode("t"));
            posA.push_back({r() * 10, r() * 10, r() * 10});
            posB.push_back({r() * 10, r() * 10, r() * 10});
            nodes.back()->localPosition = tweenyNodes.back()->localPosition = posA.back();
        }
        for (int i = 0; i < kColours; ++i) {
            colA.push_back({r(), r(), r(), r()});
            colB.push_back({r(), r(), r(), r()});
            swatches[size_t(i)].color = tweenySwatches[size_t(i)].color = colA.back();
        }
        for (int i = 0; i < kTweens; ++i) durations.push_back(0.5f + 2 * r());
    }
};

// Ours: a tween to the far end whose completion action starts the way back.
// The action carries its target, both ends and the duration, as tweeny's
// tween carries its own points.
void StartPosition(Node& node, Vec3 to, Vec3 back, float duration) {
    Tweens::LocalMove(node, to, duration).OnComplete([&node, to, back, duration] {
        StartPosition(node, back, to, duration);
    });
}
void StartColour(Swatch& swatch, Color to, Color back, float duration) {
    Tweens::ToField(swatch, swatch.color, to, duration).OnComplete([&swatch, to, back, duration] {
        StartColour(swatch, back, to, duration);
    });
}

struct OursSide {
    Scene10k& scene;
    TweenSystem& tweens = TweenSystem::Current();

    explicit OursSide(Scene10k& s) : scene(s) {
        for (int i = 0; i < kPositions; ++i)
            StartPosition(*s.nodes[size_t(i)], s.posB[size_t(i)], s.posA[size_t(i)], s.durations[size_t(i)]);
        for (int i = 0; i < kColours; ++i)
            StartColour(s.swatches[size_t(i)], s.colB[size_t(i)], s.colA[size_t(i)],
                        s.durations[size_t(kPositions + i)]);
        for (int f = 0; f < kWarmFrames; ++f) Frame();
    }
    void Frame() { tweens.Step(kFrame); }
};

// tweeny's colours: a four-float vector with the operators its easings use.
struct Rgba {
    float r, g, b, a;
    Rgba operator+(Rgba o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Rgba operator-(Rgba o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Rgba operator-() const { return {-r, -g, -b, -a}; }
    Rgba operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Rgba operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
};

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

struct TweenySide {
    Scene10k& scene;
    std::vector<tweeny::tween<Vec3>> positions;
    std::vector<tweeny::tween<Rgba>> colours;

    explicit TweenySide(Scene10k& s) : scene(s) {
        positions.reserve(kPositions);
        colours.reserve(kColours);
        for (int i = 0; i < kPositions; ++i)
            positions.push_back(tweeny::from(scene.posA[size_t(i)])
                                    .to(scene.posB[size_t(i)])
                                    .during(uint32_t(scene.durations[size_t(i)] * 1000))
                                    .via(tweeny::easing::quadraticOut));
        for (int i = 0; i < kColours; ++i) {
            Color a = scene.colA[size_t(i)], b = scene.colB[size_t(i)];
            colours.push_back(tweeny::from(Rgba{a.r, a.g, a.b, a.a})
                                  .to(Rgba{b.r, b.g, b.b, b.a})
                                  .during(uint32_t(scene.durations[size_t(kPositions + i)] * 1000))
                                  .via(tweeny::easing::quadraticOut));
        }
        for (int f = 0; f < kWarmFrames; ++f) Frame();
    }
    void Frame() {
        constexpr int32_t kMs = 17;
        for (int i = 0; i < kPositions; ++i) {
            auto& t = positions[size_t(i)];
            StepBackAndForth(t, kMs);
            scene.tweenyNodes[size_t(i)]->localPosition = t.peek();
        }
        for (int i = 0; i < kColours; ++i) {
            auto& t = colours[size_t(i)];
            StepBackAndForth(t, kMs);
            const Rgba& v = t.peek();
            scene.tweenySwatches[size_t(i)].color = {v.r, v.g, v.b, v.a};
        }
    }
};

template <class Side>
void RunSide(benchmark::State& state) {
    Scene10k scene;
    Side side(scene);
    size_t allocations = 0;
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const size_t before = g_allocations;
        side.Frame();
        allocations += g_allocations - before;
    }
    auto t1 = std::chrono::steady_clock::now();
    const double frames = double(state.iterations());
    state.counters["ns_per_update"] = std::chrono::duration<double, std::nano>(t1 - t0).count() / (frames * kTweens);
    state.counters["allocs_per_frame"] = double(allocations) / frames;
    if constexpr (std::is_same_v<Side, OursSide>) state.counters["active_tweens"] = double(side.tweens.ActiveCount());
    benchmark::DoNotOptimize(scene.nodes[0]->localPosition);
    benchmark::DoNotOptimize(scene.tweenyNodes[0]->localPosition);
}

void BM_Ours(benchmark::State& state) { RunSide<OursSide>(state); }
BENCHMARK(BM_Ours)->Unit(benchmark::kMicrosecond);

void BM_Tweeny(benchmark::State& state) { RunSide<TweenySide>(state); }
BENCHMARK(BM_Tweeny)->Unit(benchmark::kMicrosecond);

// Nanoseconds per tween update over `frames` frames of one side.
template <class Side>
double TimeFrames(Side& side, int frames) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) side.Frame();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(t1 - t0).count() / (double(frames) * kTweens);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Alternating repetitions of both sides, each of about a tenth of a second.
void Interleaved() {
    constexpr int kRepetitions = 21;
    constexpr int kFrames = 100;
    Scene10k scene;
    OursSide ours(scene);
    TweenySide tweeny(scene);
    std::vector<double> oursNs, tweenyNs, ratios;
    for (int r = 0; r < kRepetitions; ++r) {
        double o = 0, t = 0;
        if (r % 2 == 0) {
            o = TimeFrames(ours, kFrames);
            t = TimeFrames(tweeny, kFrames);
        } else {
            t = TimeFrames(tweeny, kFrames);
            o = TimeFrames(ours, kFrames);
        }
        oursNs.push_back(o);
        tweenyNs.push_back(t);
        ratios.push_back(t / o);
    }
    benchmark::DoNotOptimize(scene.nodes[0]->localPosition);
    benchmark::DoNotOptimize(scene.tweenyNodes[0]->localPosition);
    std::printf("ours_ns_per_update: median %.2f min %.2f\n", Median(oursNs), *std::min_element(oursNs.begin(), oursNs.end()));
    std::printf("tweeny_ns_per_update: median %.2f min %.2f\n", Median(tweenyNs),
                *std::min_element(tweenyNs.begin(), tweenyNs.end()));
    std::printf("ratio_vs_tweeny: %.2f\n", Median(ratios));
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Interleaved();
    return 0;
}
