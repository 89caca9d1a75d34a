// Cost of the physics step in the two situations the game produces: 100
// balls in flight, moved by position along arcs through ~50 colliders
// (turning bars, walls, baskets), and a cup of 30 balls that keep falling and
// settling. Reports the physics time per frame, the whole frame's time, and
// heap allocations per frame in steady state. The broadphase alone is timed
// on a stream of 100 balls through 95 static colliders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "AllocCounter.h"
#include "common/Pcg32.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Broadphase.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

namespace {
using Clock = std::chrono::steady_clock;

// The physics world with a stopwatch around its step.
struct TimedWorld : PhysicsWorld {
    double ns = 0;
    void Step(float dt) override {
        auto t0 = Clock::now();
        PhysicsWorld::Step(dt);
        ns += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
    }
};

struct Spin : Component {
    float speed = 180;
    Vec3 axis{0, 1, 0};
    void Update() override { node().localRotation = Quat::AngleAxis(speed * Time::time(), axis); }
};

// Flies 1-unit legs along +z and starts over at the end of the course.
struct Fly : Component {
    Vec3 origin;
    float t = 0;
    void Update() override {
        t += Time::deltaTime() * 2.0f;
        if (t >= 8) t -= 8;
        float leg = std::floor(t), f = t - leg;
        node().SetPosition(origin + Vec3{0, std::sin(f * 3.14159265f) * 0.3f, leg + f});
    }
};

struct NoticeCounter : Component {
    long long hits = 0;
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

// Keeps a ball busy: when it has settled, it is lifted and dropped again.
struct Redrop : Component {
    Vec3 home;
    void Update() override {
        auto* rb = node().GetComponent<Rigidbody>();
        if (rb->IsSleeping()) node().SetPosition(home);
    }
};

void Report(benchmark::State& state, TimedWorld& world, long long frames, double frameNs, long long allocs) {
    state.counters["physics_ns_per_frame"] = world.ns / double(frames);
    state.counters["frame_ns"] = frameNs / double(frames);
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
}

void BM_FlyingBalls(benchmark::State& state) {
    EngineConfig config;
    config.seed = 1;
    Engine engine(std::move(config));
    auto& world = static_cast<TimedWorld&>(engine.InstallSystem(SystemSlot::Physics, std::make_unique<TimedWorld>()));
    engine.scenes().Register(0, "bench", [](Scene& s) {
        Pcg32 rng(5);
        auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(rng.NextDouble()); };
        // 30 turning bars and 20 static boxes along a course 8 units long and
        // 2 wide, on the spike layer.
        for (int i = 0; i < 30; ++i) {
            Node& pivot = s.CreateNode("pivot");
            pivot.localPosition = {uniform(-1, 1), uniform(0, 0.3f), uniform(0, 8)};
            auto& spin = pivot.AddComponent<Spin>();
            spin.speed = uniform(90, 360);
            spin.axis = i % 2 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
            Node& bar = s.CreateNode("bar", &pivot);
            bar.layer = 12;
            if (i % 3 == 0) {
                auto& c = bar.AddComponent<CapsuleCollider>();
                c.direction = 0;
                c.radius = 0.01f;
                c.height = 0.8f;
            } else {
                bar.AddComponent<BoxCollider>().size = {0.8f, 0.02f, 0.02f};
            }
        }
        for (int i = 0; i < 20; ++i) {
            Node& box = s.CreateNode("box");
            box.localPosition = {uniform(-1, 1), -0.2f, uniform(0, 8)};
            box.layer = 11;
            box.AddComponent<BoxCollider>().size = {0.3f, 0.05f, 0.3f};
        }
        for (int i = 0; i < 100; ++i) {
            Node& ball = s.CreateNode("ball");
            ball.layer = 10;
            auto& rb = ball.AddComponent<Rigidbody>();
            rb.useGravity = false;
            ball.AddComponent<SphereCollider>().radius = 0.03f;
            auto& fly = ball.AddComponent<Fly>();
            fly.origin = {uniform(-1, 1), 0, 0};
            fly.t = uniform(0, 8);
            ball.AddComponent<NoticeCounter>();
        }
    });
    engine.scenes().LoadSceneNow(0);
    for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60.0);  // warm up: arrays reach their size

    world.ns = 0;
    long long frames = 0, allocsBefore = AllocCount();
    auto start = Clock::now();
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        ++frames;
    }
    double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    Report(state, world, frames, ns, AllocCount() - allocsBefore);
}
BENCHMARK(BM_FlyingBalls)->Unit(benchmark::kMicrosecond);

void BM_BallsFallingInACup(benchmark::State& state) {
    Physics::gravity = {0, -9.81f, 0};
    EngineConfig config;
    config.seed = 1;
    Engine engine(std::move(config));
    auto& world = static_cast<TimedWorld&>(engine.InstallSystem(SystemSlot::Physics, std::make_unique<TimedWorld>()));
    engine.scenes().Register(0, "bench", [](Scene& s) {
        struct Part {
            Vec3 pos, size;
        } parts[] = {{{0, 0, 0}, {0.28f, 0.02f, 0.28f}},    {{-0.13f, 0.15f, 0}, {0.02f, 0.3f, 0.28f}},
                     {{0.13f, 0.15f, 0}, {0.02f, 0.3f, 0.28f}}, {{0, 0.15f, -0.13f}, {0.28f, 0.3f, 0.02f}},
                     {{0, 0.15f, 0.13f}, {0.28f, 0.3f, 0.02f}}};
        for (const Part& p : parts) {
            Node& n = s.CreateNode("cup");
            n.localPosition = p.pos;
            n.AddComponent<BoxCollider>().size = p.size;
        }
        for (int i = 0; i < 30; ++i) {
            Node& ball = s.CreateNode("ball");
            ball.layer = 9;
            Vec3 home{float(i % 3) * 0.08f - 0.08f, 0.4f + 0.07f * float(i / 9), float(i / 3 % 3) * 0.08f - 0.08f};
            ball.localPosition = home;
            ball.AddComponent<Rigidbody>();
            ball.AddComponent<SphereCollider>().radius = 0.03f;
            ball.AddComponent<Redrop>().home = home;
        }
    });
    engine.scenes().LoadSceneNow(0);
    for (int i = 0; i < 240; ++i) engine.Frame(1.0 / 60.0);

    world.ns = 0;
    long long frames = 0, allocsBefore = AllocCount();
    auto start = Clock::now();
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        ++frames;
    }
    double ns = double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
    Report(state, world, frames, ns, AllocCount() - allocsBefore);
}
BENCHMARK(BM_BallsFallingInACup)->Unit(benchmark::kMicrosecond);

// The candidate pairs of one step along z: 100 balls (on bodies, on a layer
// that ignores itself) flying 1-unit legs through 95 static colliders spread
// over an 8-unit course, a few of them long walls. The balls go between the
// static colliders, so runs of one kind in the order are short.
void BM_BroadphaseFlyingBalls(benchmark::State& state) {
    Engine engine(EngineConfig{});
    Physics::IgnoreLayerCollision(10, 10);
    constexpr int kStatics = 95, kBalls = 100;
    Pcg32 rng(3);
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(rng.NextDouble()); };
    std::vector<ColliderProxy> proxies(kStatics + kBalls);
    Broadphase broadphase;
    for (int i = 0; i < kStatics; ++i) {
        ColliderProxy& p = proxies[size_t(i)];
        p.layer = 11 + i % 2;
        const Vec3 center{uniform(-1, 1), uniform(-0.2f, 0.3f), uniform(0, 8)};
        const Vec3 half = i % 20 == 0 ? Vec3{0.02f, 0.3f, 0.5f} : Vec3{0.15f, 0.05f, 0.15f};
        p.lo = center - half;
        p.hi = center + half;
        broadphase.Add(i);
    }
    for (int i = 0; i < kBalls; ++i) {
        proxies[size_t(kStatics + i)].body = i;
        proxies[size_t(kStatics + i)].layer = 10;
        broadphase.Add(kStatics + i);
    }
    // Each ball's bounds over a step of 1/60 s (0.03 in radius) for the 240
    // steps of one lap of the course, made beforehand so that only the
    // broadphase is timed.
    constexpr int kLap = 240;
    std::vector<Vec3> lap(size_t(kLap) * kBalls * 2);
    for (int i = 0; i < kBalls; ++i) {
        const float x = uniform(-1, 1), t0 = uniform(0, 8);
        for (int step = 0; step < kLap; ++step) {
            auto at = [&](int k) {
                const float t = std::fmod(t0 + float(k) * (2.0f / 60.0f), 8.0f);
                return Vec3{x, std::sin((t - std::floor(t)) * 3.14159265f) * 0.3f, t};
            };
            const Vec3 a = at(step), b = at(step + 1), r{0.03f, 0.03f, 0.03f};
            const size_t k = (size_t(step) * kBalls + size_t(i)) * 2;
            lap[k] = Vec3{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} - r;
            lap[k + 1] = Vec3{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} + r;
        }
    }
    int step = 0;
    auto fly = [&] {
        const Vec3* bounds = &lap[size_t(step) * kBalls * 2];
        for (int i = 0; i < kBalls; ++i) {
            proxies[size_t(kStatics + i)].lo = bounds[2 * i];
            proxies[size_t(kStatics + i)].hi = bounds[2 * i + 1];
        }
        step = (step + 1) % kLap;
    };
    for (int i = 0; i < kLap; ++i) {
        fly();
        broadphase.FindPairs(proxies, 2);
    }
    long long steps = 0, pairs = 0, allocsBefore = AllocCount();
    for (auto _ : state) {
        fly();
        broadphase.FindPairs(proxies, 2);
        pairs += (long long)broadphase.Pairs().size();
        ++steps;
    }
    state.counters["pairs_per_step"] = double(pairs) / double(steps);
    state.counters["allocs_per_step"] = double(AllocCount() - allocsBefore) / double(steps);
}
BENCHMARK(BM_BroadphaseFlyingBalls)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
