#pragma once
#include <functional>

#include "core/GameEvents.h"

// Collects what a play's summary needs from the game's events and passes
// every event on: to `next` (a front end's own tally) and to `onEvent` (the
// trace). The headless player, the desktop and the browser all summarise a
// run with it, so a replay of any of them gives a comparable line.
class PlayRecorder : public GameEventSink {
public:
    void OnGameEvent(const GameEvent& e) override {
        if (e.kind == GameEvent::Kind::LevelEnd) {
            ended = true;
            won = e.won;
            lastLevelEndFrame = e.frame;
        }
        if (e.kind == GameEvent::Kind::TileComplete) ++tiles;
        if (next) next->OnGameEvent(e);
        if (onEvent) onEvent(e);
    }

    bool ended = false;  // a level ended (the last one's result is `won`)
    bool won = false;
    int tiles = 0;
    long long lastLevelEndFrame = -1;

    GameEventSink* next = nullptr;
    std::function<void(const GameEvent&)> onEvent;
};
