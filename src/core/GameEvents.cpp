/*
 * Turns an event kind into a fixed lower-case name; the strings are literals, so callers may keep
 * the pointer and must not free it.
 */
#include "core/GameEvents.h"

const char* GameEventName(GameEvent::Kind kind) {
    switch (kind) {
        case GameEvent::Kind::Shot: return "shot";
        case GameEvent::Kind::Bounce: return "bounce";
        case GameEvent::Kind::Land: return "land";
        case GameEvent::Kind::Removed: return "removed";
        case GameEvent::Kind::Gem: return "gem";
        case GameEvent::Kind::TileComplete: return "tile_complete";
        case GameEvent::Kind::LevelEnd: return "level_end";
    }
    return "?";
}
