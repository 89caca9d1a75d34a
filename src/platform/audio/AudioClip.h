#pragma once
#include <cstdint>
#include <vector>

// Every sound of the audio layer runs at this rate, from synthesis to the
// device, so no clip is ever resampled except to change its pitch.
inline constexpr int kAudioSampleRate = 44100;

// A clip's index in the bank a backend was made with.
using ClipId = uint16_t;

// One short effect: mono samples in [-1, 1] at kAudioSampleRate.
struct AudioClip {
    std::vector<float> samples;
};

// The clips a backend can play, by ClipId. It is fixed when the backend is
// made, so the mixer reads it without locks.
using ClipBank = std::vector<AudioClip>;
