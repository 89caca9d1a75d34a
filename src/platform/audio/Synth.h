#pragma once
#include <cstdint>
#include <initializer_list>

#include "platform/audio/AudioClip.h"

// Builds short effects from a few layered tones, so a game ships its sounds
// as a handful of numbers instead of sample files. Rendering is
// deterministic: the same layers give the same samples on every platform.
namespace Synth {

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

// One layer of an effect: a wave whose frequency glides from startHz to
// endHz (exponentially, as the ear hears pitch), shaped by an attack and an
// exponential decay and a release, optionally through a low-pass filter whose cutoff
// glides too. A layer always ends at exactly zero, so it never clicks.
struct Layer {
    Wave wave = Wave::Sine;
    float startHz = 440;
    float endHz = 440;
    float delay = 0;      // seconds into the effect before the layer starts
    float duration = 0.2f;
    float attack = 0.004f;
    float decay = 0.1f;   // seconds for the level to fall to 1/e (0: flat)
    float release = 0.005f;  // the linear fade to zero that ends the layer
    float gain = 1;
    float vibratoHz = 0;
    float vibratoSemitones = 0;
    float lowpassStartHz = 0;  // 0: no filter
    float lowpassEndHz = 0;
    uint32_t seed = 1;         // the noise generator's seed
};

// The sum of the layers, scaled so the loudest sample is `peak`.
AudioClip Render(std::initializer_list<Layer> layers, float peak = 0.5f);

// Frequency of a note `semitones` above (below, if negative) A4 = 440 Hz.
float Note(float semitones);

}  // namespace Synth
