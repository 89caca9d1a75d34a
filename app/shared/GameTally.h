#pragma once
#include "core/GameEvents.h"

// Running counts of the game's events since start-up, over every level
// played: what a front end shows on its page or prints with a screenshot to
// tell that play really happened.
class GameTally : public GameEventSink {
public:
    void OnGameEvent(const GameEvent& e) override {
        switch (e.kind) {
            case GameEvent::Kind::Shot: ++shots; break;
            case GameEvent::Kind::Bounce: ++bounces; break;
            case GameEvent::Kind::Land: ++landed; break;
            case GameEvent::Kind::Removed: ++removed; break;
            case GameEvent::Kind::Gem: ++gems; break;
            case GameEvent::Kind::TileComplete: ++tiles; break;
            case GameEvent::Kind::LevelEnd:
                ++levelsEnded;
                if (e.won) ++levelsWon;
                break;
        }
        ++version;
    }

    int shots = 0;
    int bounces = 0;
    int landed = 0;
    int removed = 0;  // balls lost to spikes and obstacles
    int gems = 0;
    int tiles = 0;
    int levelsEnded = 0;
    int levelsWon = 0;
    long long version = 0;  // grows with every event
};
