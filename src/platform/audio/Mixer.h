#pragma once
#include <array>
#include <cstdint>

#include "platform/audio/AudioClip.h"

// Sums the playing clips into one mono stream. Everything it needs is
// allocated when it is made: Start and Render never allocate, so Render can
// run on an audio thread.
//
// Clicks are what a mixer gets wrong first, so every edge is ramped: a voice
// fades in over kFadeInFrames, its clip's last kFadeOutFrames are faded to
// zero whatever the clip holds, a stolen voice fades out over kFadeOutFrames
// and the mute switch ramps the whole mix over kMuteRampFrames.
class Mixer {
public:
    // At most this many voices sound at once; a new one beyond it steals the
    // oldest, which fades out in the spare slots.
    static constexpr int kMaxVoices = 12;
    static constexpr int kVoiceSlots = kMaxVoices + 4;
    static constexpr int kFadeInFrames = 88;     // 2 ms
    static constexpr int kFadeOutFrames = 176;   // 4 ms
    static constexpr int kMuteRampFrames = 220;  // 5 ms

    // The bank must outlive the mixer.
    explicit Mixer(const ClipBank& bank) : bank_(&bank) {}

    // Starts a clip; an unknown clip, or any clip while muted, is ignored.
    // Pitch is clamped to [0.25, 4] and gain to [0, 2] (NaN reads as 1).
    void Start(ClipId clip, float gain = 1, float pitch = 1);
    // Writes the next `frames` samples, limited softly to [-1, 1].
    void Render(float* out, int frames);

    // Muting ramps the mix down and drops every voice once it is silent;
    // nothing started while muted will sound.
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    // Voices that are still producing sound, fading ones included.
    int ActiveVoices() const;

private:
    struct Voice {
        const AudioClip* clip = nullptr;  // null: the slot is free
        double position = 0;              // in clip samples
        float step = 1;                   // clip samples per output frame
        float gain = 1;
        float level = 0;      // the fade envelope, 0 to 1
        float levelStep = 0;  // per frame: positive fading in, negative fading out
        uint32_t order = 0;   // start order, to find the oldest
    };
    Voice* TakeSlot();
    float NextSample(Voice& v);

    const ClipBank* bank_;
    std::array<Voice, kVoiceSlots> voices_{};
    uint32_t started_ = 0;
    bool muted_ = false;
    float master_ = 1;
};
