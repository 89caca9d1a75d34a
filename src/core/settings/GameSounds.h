#pragma once
#include <cstdint>

#include "platform/audio/AudioClip.h"

// Every sound effect of the game. The values index the bank GameSoundClips
// makes.
enum class SoundId : uint8_t {
    Shot,            // a ball leaves the basket (pitch it with ShotPitch)
    SpringBounce,    // a ball bounces off a spring pad
    BasketLanding,   // a ball lands in a basket
    HazardSplash,    // a ball is lost to a hazard
    GemCollected,    // a gem is picked up in flight
    FinishPlusOne,   // a ball reaches the finish ("+1")
    TileComplete,    // every ball of a tile is done
    LevelWon,
    LevelFailed,
    ButtonNormal,    // the button sound types, in UIButtonSoundType order
    ButtonBuySpend,
    ButtonPlay,
    GemCountUp,      // one tick of the gem counter counting up
    Blender,         // the blender blending the fruits into juice
    Count
};

// The game's door to the audio service. Play("what") is all game code
// needs; the sound switch is the stored preference kSoundMuted, read on
// every request, so it holds across restarts and whoever writes it.
class GameSounds {
public:
    // Plays an effect once. pitch 1 is as synthesised; small steps above or
    // below it (1.05, 0.95) vary a repeated sound.
    static void Play(SoundId id, float pitch = 1);

    // The sound switch: true stores kSoundMuted = 1 and silences at once
    // every sound still playing; false stores 0.
    static void SetMuted(bool muted);
    // kSoundMuted == 1 (any other value is "on"); false without an engine.
    static bool IsMuted();

    // The shot's pitch for the shooting interval in seconds: 1 at the
    // starting 0.1 s, rising a semitone and a half for each 0.03 s the
    // cadence speeds up (about 1.19, three semitones, at the fastest 0.04 s).
    static float ShotPitch(float shootInterval);
    // The gem counter's tick climbs with the count: `step` 0 is pitch 1,
    // then a semitone higher per step, up to an octave.
    static float CountUpPitch(int step);
};

// Synthesises every effect, indexed by SoundId (about 10 ms of work, done
// once when the audio backend is made).
ClipBank GameSoundClips();
