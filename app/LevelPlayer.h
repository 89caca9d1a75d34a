#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "InputPolicy.h"
#include "core/GameEvents.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/prefs/PrefsStorage.h"

class GameContent;
class GameController;
class InputRecorder;
class InputState;
class PlayRecorder;
struct Replay;

struct PlayRequest {
    int templateIndex = 0;
    uint64_t seed = 1;
    InputPolicy::Kind policy = InputPolicy::Kind::Hold;
    // Frames between the level showing and the first touch on its play
    // control; when negative, that touch comes at frame 30.
    long long startDelay = -1;
    int fps = 60;
    long long maxFrames = 60 * 180;  // gives up after three minutes of game time
    std::string assetsDir;
    // The save to play from (its prefs.json is read and written); empty for a
    // fresh save in memory, which keeps runs reproducible.
    std::string dataDir;
    GameContent* content = nullptr;  // read from assetsDir when null
    // Where the kit's analytics lines go; nowhere when absent.
    std::function<std::unique_ptr<AnalyticsSink>()> makeAnalytics;
    // Every game event, as it happens (the trace).
    std::function<void(const GameEvent&)> onEvent;
    // When set, every frame's input is recorded here (--record).
    InputRecorder* record = nullptr;
    // When set, the run is this recording played again instead of the
    // policy's: its seed, save, template, screen, steps and pointer events,
    // for its number of frames (--replay). Its content is checked by the caller.
    const Replay* replay = nullptr;
};

struct PlayResult {
    bool ok = false;  // the game could be set up
    std::string error;
    bool ended = false;  // the level ended (won or lost) within maxFrames
    bool won = false;
    int balls = 0;
    int survivors = 0;
    int gems = 0;
    int stars = 0;  // lit on the finish's meter
    int tiles = 0;
    long long frames = 0;
    float gameTime = 0;
    PrefsMap startPrefs;  // the save as play began (a replay's header keeps it)
};

// Plays one level through the real game scene, headless, with a fresh save
// in memory and a scripted finger, until the level ends. The same request
// gives the same result. The smart player plans its run first (SmartPolicy).
PlayResult PlayLevel(const PlayRequest& request);

// A run's finger given frame by frame, for players that plan: `beforeFrame`
// queues the input of frame `frame` (1 = the first); after each frame,
// `keepGoing` (when set) may end the run before the level does.
struct PlayScript {
    std::function<void(long long frame, const GameController* game, InputState& input)> beforeFrame;
    std::function<bool(long long frame)> keepGoing;
};
// PlayLevel with that finger instead of the request's policy.
PlayResult PlayLevel(const PlayRequest& request, const PlayScript& script);

// What a run has come to after `frames` frames: the events `recorder` saw
// and the game controller's level as it stands.
PlayResult ResultSoFar(const PlayRecorder& recorder, long long frames);

// The one-line JSON summary of a play.
std::string PlaySummaryJson(const PlayRequest& request, const PlayResult& result);
// The same for a run described by its template, seed, player and step.
std::string PlaySummaryJson(int templateIndex, uint64_t seed, const std::string& policy, int fps,
                            const PlayResult& result);
// One trace line.
std::string GameEventJson(const GameEvent& event);
