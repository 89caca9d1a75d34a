/*
 * Maps each kind of game event to one sound call. The won flag matters only for LevelEnd and
 * shootInterval only for Shot, so what a caller passes for the other kinds has no effect. A value
 * outside the enum plays nothing.
 */
#include "core/GameEventSounds.h"

#include "core/settings/GameSounds.h"

void PlayEventSound(GameEvent::Kind kind, bool won, float shootInterval) {
    switch (kind) {
        case GameEvent::Kind::Shot: GameSounds::Play(SoundId::Shot, GameSounds::ShotPitch(shootInterval)); break;
        case GameEvent::Kind::Bounce: GameSounds::Play(SoundId::SpringBounce); break;
        case GameEvent::Kind::Land: GameSounds::Play(SoundId::BasketLanding); break;
        case GameEvent::Kind::Removed: GameSounds::Play(SoundId::HazardSplash); break;
        case GameEvent::Kind::Gem: GameSounds::Play(SoundId::GemCollected); break;
        case GameEvent::Kind::TileComplete: GameSounds::Play(SoundId::TileComplete); break;
        case GameEvent::Kind::LevelEnd: GameSounds::Play(won ? SoundId::LevelWon : SoundId::LevelFailed); break;
    }
}
