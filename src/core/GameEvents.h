#pragma once
#include "platform/scene/EngineService.h"

// What happened in a level, for replays and the headless player's trace.
// The controller reports to the engine's sink (GameEventOutput) when one is
// set; nothing is recorded otherwise.
struct GameEvent {
    enum class Kind { Shot, Bounce, Land, Removed, Gem, TileComplete, LevelEnd };
    Kind kind = Kind::Shot;
    long long frame = 0;  // engine frame number
    float gameTime = 0;   // the controller's game time
    int ball = -1;        // the ball's creation index in its level
    int object = -1;      // level piece index (placed objects first, then obstacles, then gem markers)
    int tile = -1;        // tile index (tile_complete, level_end)
    int survivors = -1;   // balls not removed (tile_complete, level_end)
    bool won = false;     // level_end
};

const char* GameEventName(GameEvent::Kind kind);

class GameEventSink {
public:
    virtual ~GameEventSink() = default;
    virtual void OnGameEvent(const GameEvent& event) = 0;
};

// Where the current engine's game controller reports its events: none
// until a replay, the headless player or a test sets one.
struct GameEventOutput : EngineService<GameEventOutput> {
    GameEventSink* sink = nullptr;
};
