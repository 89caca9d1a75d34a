/*
 * Runs one level headless and reports how it went. A request becomes a script of finger events,
 * planned or reactive, and the script overload of PlayLevel boots the game and steps the engine
 * while a PlayRecorder listens; a replay feeds its stored input instead of the script. ResultSoFar
 * then joins the recorder's tally with the controller's live state, and the JSON functions turn
 * results and events into lines of text.
 */
#include "LevelPlayer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "PlayRecorder.h"
#include "Replay.h"
#include "SmartPolicy.h"
#include "core/boot/GameBoot.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/LevelBuilder.h"
#include "objects/Finish.h"
#include "platform/input/InputRecorder.h"

namespace {
// Game time is a float: widened to double, 0.1f would print as 0.10000000149011612, and rounding
// brings it back to 0.1.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// The stars the finish's meter shows, when the level ends at a finish.
int FinishStars() {
    const LevelBuilder* builder = LevelBuilder::instance;
    if (!builder || builder->GOs.empty()) return 0;
    // Only the last object counts; if it is not a Finish, the cast gives null and the stars are 0.
    const auto* finish = dynamic_cast<const Finish*>(builder->GOs.back());
    return finish ? finish->starsNprev : 0;
}
}  // namespace

PlayResult ResultSoFar(const PlayRecorder& recorder, long long frames) {
    PlayResult result;
    result.ok = true;
    result.frames = frames;
    result.ended = recorder.ended;
    result.won = recorder.won;
    result.tiles = recorder.tiles;
    // These values come from the live controller, so this must run while the game is still up.
    // Without a controller they stay 0.
    if (const GameController* gc = GameController::instance) {
        result.balls = int(gc->gameBalls.size());
        result.survivors = gc->GetBallsAmount();
        result.gems = gc->gemsCollected;
        result.gameTime = gc->gameTime;
    }
    result.stars = FinishStars();
    return result;
}

PlayResult PlayLevel(const PlayRequest& request) {
    // A replay brings its own input, so it skips planning even under the smart policy.
    if (request.policy == InputPolicy::Kind::Smart && !request.replay) {
        PlayResult planned;
        std::vector<FingerAction> plan;
        // On failure `planned` goes back with `ok` still false and the planner's message in
        // `error`.
        if (!SmartPolicy::Plan(request, plan, planned.error)) return planned;
        return PlayLevel(request, FingerScript(plan));
    }
    InputPolicy policy(request.policy);
    policy.startDelay = request.startDelay;
    // Capturing `policy` by reference works because the inner PlayLevel returns before this local
    // goes away. The empty second member leaves `keepGoing` unset.
    return PlayLevel(request, PlayScript{[&policy](long long frame, const GameController* game, InputState& input) {
                                             policy.BeforeFrame(frame, game, input);
                                         },
                                         {}});
}

PlayResult PlayLevel(const PlayRequest& request, const PlayScript& script) {
    PlayResult result;
    PlayRecorder recorder;  // outlives the engine, whose controller reports to it
    recorder.onEvent = request.onEvent;
    const Replay* replay = request.replay;
    BootOptions options;
    options.seed = replay ? replay->header.seed : request.seed;
    options.memoryPrefs = request.dataDir.empty();
    options.dataDir = request.dataDir;
    options.assetsDir = request.assetsDir;
    options.content = request.content;
    options.scene.levelFixed = replay ? replay->header.templateIndex : request.templateIndex;
    options.makeAnalytics = request.makeAnalytics;
    options.scene.debugMenu = replay && replay->header.debugMenu;
    if (replay) {
        // A copy of the recorded save, in memory: a replay never touches a save.
        const PrefsMap prefs = replay->header.prefs;
        // GameBoot prefers this factory to `memoryPrefs` and the data folder, so a `dataDir` in
        // the request cannot bring a save file into a replay. The lambda holds its own copy of the
        // values.
        options.makePrefsStorage = [prefs] {
            auto storage = std::make_unique<MemoryPrefsStorage>();
            storage->stored = prefs;
            return storage;
        };
    }
    GameBoot boot(options);
    if (!boot.ok()) {
        result.error = boot.error();
        return result;
    }
    const int count = int(boot.content().levels.size());
    const int templateIndex = options.scene.levelFixed;
    if (replay && replay->header.interface && !boot.LoadInterface(result.error)) return result;
    // A negative index is refused only for a fresh run; the upper bound holds for replays too.
    // With 10 levels, 9 is the last one accepted.
    if ((!replay && templateIndex < 0) || templateIndex >= count) {
        result.error = "no level template " + std::to_string(request.templateIndex) + " (the levels are 0 to " +
                       std::to_string(count - 1) + ")";
        return result;
    }
    Engine& engine = boot.engine();
    // Copied before the first scene loads, since play may change the stored values.
    const PrefsMap startPrefs = engine.prefs().Values();
    // Set before the scene loads, so events sent during loading reach the recorder too.
    GameEventOutput::Current().sink = &recorder;

    // A recording from an app that opened at the splash is played from there.
    boot.LoadFirstScene(replay && replay->header.splash);
    const double step = 1.0 / double(request.fps > 0 ? request.fps : 60);
    long long frame = 0;
    if (replay) {
        // Every recorded frame, whatever the level does: a recording from a
        // window may go on past a level's end.
        while (frame < replay->input.frames()) {
            // Counted up before use, so frames run from 1 to frames() inclusive.
            ++frame;
            engine.Frame(replay->input.Play(frame, engine.screen(), engine.input()));
        }
    } else {
        // Reaching `maxFrames` is no error: the result then has `ok` true and `ended` false.
        while (frame < request.maxFrames && !recorder.ended) {
            ++frame;
            script.beforeFrame(frame, GameController::instance, engine.input());
            // Recording sits between the script and the engine step, so it captures the input this
            // frame is about to run with.
            if (request.record) request.record->Record(frame, step, engine.screen(), engine.input());
            engine.Frame(step);
            // Asked after the step, so the frame that ends the run is included in the count.
            if (script.keepGoing && !script.keepGoing(frame)) break;
        }
    }
    // This replaces the whole result, so `startPrefs` has to be filled in afterwards.
    result = ResultSoFar(recorder, frame);
    result.startPrefs = startPrefs;
    return result;
}

std::string PlaySummaryJson(const PlayRequest& request, const PlayResult& result) {
    return PlaySummaryJson(request.templateIndex, request.seed, InputPolicy::Name(request.policy), request.fps, result);
}

std::string PlaySummaryJson(int templateIndex, uint64_t seed, const std::string& policy, int fps,
                            const PlayResult& result) {
    // ordered_json keeps the keys in insertion order, where the plain json type would sort them by
    // name.
    nlohmann::ordered_json out;
    out["template"] = templateIndex;
    out["seed"] = seed;
    out["policy"] = policy;
    out["won"] = result.won;
    out["balls"] = result.balls;
    out["survivors"] = result.survivors;
    out["gems"] = result.gems;
    out["frames"] = result.frames;
    out["tiles"] = result.tiles;
    out["game_time"] = Round3(result.gameTime);
    out["ended"] = result.ended;
    out["fps"] = fps;
    return out.dump();
}

std::string GameEventJson(const GameEvent& e) {
    nlohmann::ordered_json out;
    out["event"] = GameEventName(e.kind);
    out["frame"] = e.frame;
    out["gameTime"] = Round3(e.gameTime);
    // A negative number means the event has no such value and the key is left out; 0 is a real
    // value and is written.
    if (e.ball >= 0) out["ball"] = e.ball;
    if (e.object >= 0) out["object"] = e.object;
    if (e.tile >= 0) out["tile"] = e.tile;
    if (e.survivors >= 0) out["survivors"] = e.survivors;
    if (e.kind == GameEvent::Kind::LevelEnd) out["won"] = e.won;
    return out.dump();
}
