// The recipes of the game's sound effects: a few synthesised layers each
// (see platform/audio/Synth.h). Notes are counted in semitones from A4.
#include <cstddef>
#include <utility>

#include "core/settings/GameSounds.h"
#include "platform/audio/Synth.h"

namespace {
using Synth::Layer;
using Synth::Note;
using Synth::Render;
using W = Synth::Wave;

// A short pop with a puff of air: a falling sine and filtered noise.
AudioClip Shot() {
    return Render({Layer{.startHz = 520, .endHz = 180, .duration = 0.09f, .decay = 0.03f},
                   Layer{.wave = W::Noise, .duration = 0.05f, .attack = 0.001f, .decay = 0.015f, .gain = 0.35f,
                         .lowpassStartHz = 3000, .lowpassEndHz = 800, .seed = 11}},
                  0.45f);
}

// "Boing": a rising, wobbling tone over its own lower octave.
AudioClip SpringBounce() {
    return Render({Layer{.wave = W::Triangle, .startHz = 220, .endHz = 560, .duration = 0.28f, .decay = 0.12f,
                         .vibratoHz = 14, .vibratoSemitones = 1},
                   Layer{.startHz = 110, .endHz = 280, .duration = 0.28f, .decay = 0.1f, .gain = 0.4f}},
                  0.5f);
}

// A soft thud into the basket, then a small bright plink.
AudioClip BasketLanding() {
    return Render({Layer{.startHz = 160, .endHz = 90, .duration = 0.08f, .decay = 0.03f, .gain = 0.8f},
                   Layer{.startHz = Note(22), .endHz = Note(22), .delay = 0.01f, .duration = 0.18f, .decay = 0.06f,
                         .gain = 0.4f}},
                  0.45f);
}

// Water: noise whose brightness falls away, with a low plop.
AudioClip HazardSplash() {
    return Render({Layer{.wave = W::Noise, .duration = 0.45f, .attack = 0.01f, .decay = 0.15f,
                         .lowpassStartHz = 2500, .lowpassEndHz = 250, .seed = 21},
                   Layer{.wave = W::Noise, .delay = 0.05f, .duration = 0.3f, .decay = 0.1f, .gain = 0.6f,
                         .lowpassStartHz = 1200, .lowpassEndHz = 300, .seed = 22},
                   Layer{.startHz = 300, .endHz = 120, .duration = 0.15f, .decay = 0.05f, .gain = 0.6f}},
                  0.5f);
}

// Two quick chime notes, a fifth apart.
AudioClip GemCollected() {
    return Render({Layer{.startHz = Note(19), .endHz = Note(19), .duration = 0.12f, .decay = 0.05f},
                   Layer{.startHz = Note(26), .endHz = Note(26), .delay = 0.06f, .duration = 0.25f, .decay = 0.09f},
                   Layer{.startHz = Note(38), .endHz = Note(38), .delay = 0.06f, .duration = 0.2f, .decay = 0.05f,
                         .gain = 0.25f}},
                  0.45f);
}

// A cheerful upward blip.
AudioClip FinishPlusOne() {
    return Render({Layer{.wave = W::Triangle, .startHz = Note(12), .endHz = Note(19), .duration = 0.14f,
                         .decay = 0.08f},
                   Layer{.startHz = Note(24), .endHz = Note(31), .duration = 0.14f, .decay = 0.06f, .gain = 0.3f}},
                  0.4f);
}

// C major rising in four quick notes.
AudioClip TileComplete() {
    auto note = [](float semitones, float delay) {
        return Layer{.wave = W::Triangle, .startHz = Note(semitones), .endHz = Note(semitones), .delay = delay,
                     .duration = 0.3f, .decay = 0.12f};
    };
    return Render({note(3, 0), note(7, 0.07f), note(10, 0.14f), note(15, 0.21f)}, 0.5f);
}

// A small fanfare: three steps up to a held C major chord, and a sparkle.
AudioClip LevelWon() {
    auto horn = [](float semitones, float delay, float duration, float decay) {
        return Layer{.wave = W::Square, .startHz = Note(semitones), .endHz = Note(semitones), .delay = delay,
                     .duration = duration, .attack = 0.01f, .decay = decay, .release = 0.08f, .gain = 0.6f,
                     .lowpassStartHz = 3000, .lowpassEndHz = 1500};
    };
    return Render({horn(3, 0, 0.12f, 0.1f), horn(7, 0.1f, 0.12f, 0.1f), horn(10, 0.2f, 0.12f, 0.1f),
                   horn(15, 0.3f, 0.9f, 0.35f), horn(19, 0.3f, 0.9f, 0.35f), horn(22, 0.3f, 0.9f, 0.35f),
                   Layer{.startHz = Note(39), .endHz = Note(39), .delay = 0.35f, .duration = 0.3f, .decay = 0.1f,
                         .gain = 0.3f}},
                  0.55f);
}

// "Wah, wah, wahhh": three falling, muted saw notes.
AudioClip LevelFailed() {
    auto wah = [](float from, float to, float delay, float duration, float vibrato) {
        return Layer{.wave = W::Saw, .startHz = Note(from), .endHz = Note(to), .delay = delay, .duration = duration,
                     .attack = 0.02f, .decay = 0.5f, .release = 0.06f, .vibratoHz = 5, .vibratoSemitones = vibrato,
                     .lowpassStartHz = 1500, .lowpassEndHz = 600};
    };
    return Render({wah(-2, -3, 0, 0.3f, 0), wah(-4, -5, 0.3f, 0.3f, 0), wah(-6, -9, 0.6f, 0.7f, 0.5f)}, 0.5f);
}

AudioClip ButtonNormal() {  // a dry tick
    return Render({Layer{.startHz = 1400, .endHz = 1000, .duration = 0.04f, .attack = 0.001f, .decay = 0.012f},
                   Layer{.wave = W::Noise, .duration = 0.012f, .attack = 0.001f, .decay = 0.004f, .gain = 0.3f,
                         .lowpassStartHz = 6000, .lowpassEndHz = 6000, .seed = 31}},
                  0.35f);
}

AudioClip ButtonBuySpend() {  // a coin: two bell notes with an inharmonic overtone
    return Render({Layer{.startHz = Note(22), .endHz = Note(22), .duration = 0.3f, .attack = 0.002f, .decay = 0.1f},
                   Layer{.startHz = Note(27), .endHz = Note(27), .delay = 0.07f, .duration = 0.45f, .attack = 0.002f,
                         .decay = 0.15f},
                   Layer{.startHz = Note(27) * 2.76f, .endHz = Note(27) * 2.76f, .delay = 0.07f, .duration = 0.2f,
                         .attack = 0.002f, .decay = 0.05f, .gain = 0.3f}},
                  0.45f);
}

AudioClip ButtonPlay() {  // a rising swoosh of a tone
    return Render({Layer{.wave = W::Triangle, .startHz = 330, .endHz = 990, .duration = 0.18f, .decay = 0.1f},
                   Layer{.startHz = 660, .endHz = 1980, .duration = 0.18f, .decay = 0.08f, .gain = 0.3f}},
                  0.45f);
}

AudioClip GemCountUp() {  // a tiny tick, pitched up by the caller as the count climbs
    return Render({Layer{.startHz = Note(24), .endHz = Note(24), .duration = 0.05f, .attack = 0.001f, .decay = 0.015f},
                   Layer{.startHz = Note(36), .endHz = Note(36), .duration = 0.04f, .attack = 0.001f, .decay = 0.01f,
                         .gain = 0.3f}},
                  0.3f);
}

// The motor: a wobbling low saw and its octave under a rush of noise,
// spinning up and winding down.
AudioClip Blender() {
    return Render({Layer{.wave = W::Saw, .startHz = 80, .endHz = 110, .duration = 1.6f, .attack = 0.15f, .decay = 0,
                         .release = 0.3f, .vibratoHz = 7, .vibratoSemitones = 1.5f, .lowpassStartHz = 900,
                         .lowpassEndHz = 1400},
                   Layer{.wave = W::Saw, .startHz = 160, .endHz = 220, .duration = 1.6f, .attack = 0.15f, .decay = 0,
                         .release = 0.3f, .gain = 0.3f, .vibratoHz = 7, .vibratoSemitones = 1.5f,
                         .lowpassStartHz = 900, .lowpassEndHz = 1400},
                   Layer{.wave = W::Noise, .duration = 1.6f, .attack = 0.2f, .decay = 0, .release = 0.3f, .gain = 0.4f,
                         .lowpassStartHz = 2000, .lowpassEndHz = 2000, .seed = 41}},
                  0.4f);
}
}  // namespace

ClipBank GameSoundClips() {
    ClipBank bank(static_cast<size_t>(SoundId::Count));
    auto set = [&](SoundId id, AudioClip clip) { bank[size_t(id)] = std::move(clip); };
    set(SoundId::Shot, Shot());
    set(SoundId::SpringBounce, SpringBounce());
    set(SoundId::BasketLanding, BasketLanding());
    set(SoundId::HazardSplash, HazardSplash());
    set(SoundId::GemCollected, GemCollected());
    set(SoundId::FinishPlusOne, FinishPlusOne());
    set(SoundId::TileComplete, TileComplete());
    set(SoundId::LevelWon, LevelWon());
    set(SoundId::LevelFailed, LevelFailed());
    set(SoundId::ButtonNormal, ButtonNormal());
    set(SoundId::ButtonBuySpend, ButtonBuySpend());
    set(SoundId::ButtonPlay, ButtonPlay());
    set(SoundId::GemCountUp, GemCountUp());
    set(SoundId::Blender, Blender());
    return bank;
}
