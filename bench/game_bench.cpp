// Per-frame cost of the whole game on the busiest level template with 100
// balls in flight: the engine frame with the game controller's ball pass,
// the preview arcs, every level object and obstacle, the UI, tweens and
// physics contacts. Also the heap allocations of such a frame, and of the
// level start (GameStart and the first frame of play).
//
// A ball that lands or is destroyed is put back into the start basket and
// launched again at once, so exactly 100 are in flight, spread over the
// legs of the first tile as a long stream of shots would spread them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "common/RandomHelper.h"
#include "core/GameBall.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/settings/GameSettings.h"
#include "objects/GameObj.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/HeadlessAdsKit.h"

namespace {
constexpr int kBalls = 100;

// A device's haptics keep no record; the headless stand-in's call log
// would count as the game's allocations.
class SilentHaptics : public HapticsService {
public:
    void Impact(ImpactType) override {}
    void Notification(NotificationType) override {}
};

// FNV-1a over the bits of every ball's position: a run that drifts by one
// bit anywhere in its dynamics shows a different value. 32 bits fit a
// counter's double exactly.
uint32_t PositionHash(const GameController& gc) {
    uint32_t h = 2166136261u;
    for (const auto& ball : gc.gameBalls) {
        const Vec3 p = ball->node().Position();
        unsigned char bytes[sizeof(Vec3)];
        std::memcpy(bytes, &p, sizeof(Vec3));
        for (unsigned char b : bytes) h = (h ^ b) * 16777619u;
    }
    return h;
}

// The template with the most placed objects and obstacles.
int BusiestTemplate(const GameContent& content) {
    int best = 0;
    size_t most = 0;
    for (size_t i = 0; i < content.levels.size(); ++i) {
        const size_t n = content.levels[i].objects.size() + content.levels[i].obstacles.size();
        if (n > most) {
            most = n;
            best = int(i);
        }
    }
    return best;
}

// Puts balls that are not flying (at most `limit`) back into the start
// basket and launches them on the first leg of the current tile.
int Relaunch(GameController& gc, int limit = kBalls) {
    int relaunched = 0;
    const Vec3 home = gc.curGameObjs[0]->point->Position() + Vec3(0, 0.05f, 0);
    for (size_t i = 0; i < gc.gameBalls.size(); ++i) {
        GameBall& b = *gc.gameBalls[i];
        if (b.state == GameBall::BallState::BallInFly) continue;
        if (relaunched == limit) break;
        b.rb->isKinematic = false;
        b.meshRenderer->SetEnabled(true);
        b.node().SetPosition(home);
        gc.SetupBall(int(i), false);
        ++relaunched;
    }
    return relaunched;
}

void BM_GameFrame100Balls(benchmark::State& state) {
    GameContent content;
    std::string error;
    if (!content.Load(FRUITARC_ASSETS_DIR, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int level = BusiestTemplate(content);
    EngineConfig config;
    config.seed = 1;
    Engine engine(std::move(config));
    RandomHelper::Seed(RandomHelper::DeriveSeed(1));
    AdsKit::Install<HeadlessAdsKit>();
    HapticsService::Install<SilentHaptics>();
    GameSceneOptions options;
    options.levelFixed = level;
    engine.scenes().Register(kGameSceneIndex, "Game", [&](Scene& s) { BuildGameScene(s, content, options); });
    engine.scenes().LoadSceneNow(kGameSceneIndex);
    // 90 fruits per cocktail make a level of 100 balls (3 levels per
    // cocktail, 0.9 needed).
    GameSettings::minFruit = GameSettings::maxFruit = 90;
    engine.Frame(1.0 / 60.0);
    GameController& gc = *GameController::instance;
    // A level start (GameStart and the first frame of play): the pools a
    // level's balls and trails come from show here.
    const long long startAllocsBefore = AllocCount();
    long long startAllocs = 0;
    gc.GameStart();
    // Launch two a frame, as a held finger's fastest cadence roughly does,
    // so the balls spread along the tile; then keep all of them flying while
    // pools, caches and contact arrays reach their size.
    for (int i = 0; i < 300; ++i) {
        Relaunch(gc, i < 120 ? 2 : kBalls);
        engine.Frame(1.0 / 60.0);
        if (i == 0) startAllocs = AllocCount() - startAllocsBefore;
    }
    Relaunch(gc);

    long long frames = 0, relaunched = 0;
    const long long allocsBefore = AllocCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Frame(1.0 / 60.0);
        relaunched += Relaunch(gc);
        ++frames;
    }
    const long long allocs = AllocCount() - allocsBefore;
    const double us =
        double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count()) /
        1000.0;
    state.counters["us_per_frame"] = us / double(frames);
    state.counters["allocs_per_frame"] = double(allocs) / double(frames);
    state.counters["balls"] = double(gc.gameBalls.size());
    state.counters["relaunched_per_frame"] = double(relaunched) / double(frames);
    state.counters["template"] = level;
    state.counters["position_hash"] = double(PositionHash(gc));
    state.counters["play_start_allocs"] = double(startAllocs);
}
// Repetitions also report their fastest run: on a shared machine the
// minimum is the steadiest figure beside the median.
BENCHMARK(BM_GameFrame100Balls)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}  // namespace

BENCHMARK_MAIN();
