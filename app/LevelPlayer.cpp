#include "LevelPlayer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/boot/GameBoot.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "platform/headless/HeadlessDriver.h"

namespace {
// Collects what the summary needs and passes every event on.
class PlayRecorder : public GameEventSink {
public:
    explicit PlayRecorder(const std::function<void(const GameEvent&)>& forward) : forward_(forward) {}
    void OnGameEvent(const GameEvent& e) override {
        if (e.kind == GameEvent::Kind::LevelEnd) {
            ended = true;
            won = e.won;
        }
        if (e.kind == GameEvent::Kind::TileComplete) ++tiles;
        if (forward_) forward_(e);
    }
    bool ended = false;
    bool won = false;
    int tiles = 0;

private:
    const std::function<void(const GameEvent&)>& forward_;
};

double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

PlayResult PlayLevel(const PlayRequest& request) {
    PlayResult result;
    PlayRecorder recorder(request.onEvent);  // outlives the engine, whose controller reports to it
    BootOptions options;
    options.seed = request.seed;
    options.memoryPrefs = request.dataDir.empty();
    options.dataDir = request.dataDir;
    options.assetsDir = request.assetsDir;
    options.content = request.content;
    options.scene.levelFixed = request.templateIndex;
    options.makeAnalytics = request.makeAnalytics;
    GameBoot boot(options);
    if (!boot.ok()) {
        result.error = boot.error();
        return result;
    }
    const int count = int(boot.content().levels.size());
    if (request.templateIndex < 0 || request.templateIndex >= count) {
        result.error = "no level template " + std::to_string(request.templateIndex) + " (the levels are 0 to " +
                       std::to_string(count - 1) + ")";
        return result;
    }
    result.ok = true;
    Engine& engine = boot.engine();
    GameEventOutput::Current().sink = &recorder;

    engine.scenes().LoadSceneAsync(kGameSceneIndex);
    HeadlessDriver driver(engine, 1.0 / double(request.fps > 0 ? request.fps : 60));
    InputPolicy policy(request.policy);
    long long frame = 0;
    while (frame < request.maxFrames && !recorder.ended) {
        ++frame;
        policy.BeforeFrame(frame, GameController::instance, engine.input());
        driver.Step();
    }

    result.frames = frame;
    result.ended = recorder.ended;
    result.won = recorder.won;
    result.tiles = recorder.tiles;
    if (const GameController* gc = GameController::instance) {
        result.balls = int(gc->gameBalls.size());
        result.survivors = gc->GetBallsAmount();
        result.gems = gc->gemsCollected;
        result.gameTime = gc->gameTime;
    }
    return result;
}

std::string PlaySummaryJson(const PlayRequest& request, const PlayResult& result) {
    nlohmann::ordered_json out;
    out["template"] = request.templateIndex;
    out["seed"] = request.seed;
    out["policy"] = InputPolicy::Name(request.policy);
    out["won"] = result.won;
    out["balls"] = result.balls;
    out["survivors"] = result.survivors;
    out["gems"] = result.gems;
    out["frames"] = result.frames;
    out["tiles"] = result.tiles;
    out["game_time"] = Round3(result.gameTime);
    out["ended"] = result.ended;
    out["fps"] = request.fps;
    return out.dump();
}

std::string GameEventJson(const GameEvent& e) {
    nlohmann::ordered_json out;
    out["event"] = GameEventName(e.kind);
    out["frame"] = e.frame;
    out["gameTime"] = Round3(e.gameTime);
    if (e.ball >= 0) out["ball"] = e.ball;
    if (e.object >= 0) out["object"] = e.object;
    if (e.tile >= 0) out["tile"] = e.tile;
    if (e.survivors >= 0) out["survivors"] = e.survivors;
    if (e.kind == GameEvent::Kind::LevelEnd) out["won"] = e.won;
    return out.dump();
}
