#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "common/Pcg32.h"

namespace Synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;

float WaveAt(Wave wave, double phase, Pcg32& noise) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return float(std::sin(kTwoPi * p));
        case Wave::Triangle: return float(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
        case Wave::Square: return p < 0.5 ? 0.7f : -0.7f;  // quieter: it is all harmonics
        case Wave::Saw: return float(2 * p - 1);
        case Wave::Noise: return float(noise.NextDouble() * 2 - 1);
    }
    return 0;
}

// Attack ramp, exponential decay and a release that ends on zero.
float Envelope(const Layer& l, double t) {
    const double release = std::clamp(double(l.release), 0.001, double(l.duration) / 2);
    double e = l.attack > 0 ? std::min(1.0, t / l.attack) : 1.0;
    if (l.decay > 0 && t > l.attack) e *= std::exp(-(t - l.attack) / l.decay);
    const double left = l.duration - t;
    if (left < release) e *= std::max(0.0, left / release);
    return float(e);
}

// Exponential glide from a to b as u goes from 0 to 1.
double Glide(double a, double b, double u) { return a * std::pow(b / a, u); }

void AddLayer(const Layer& l, std::vector<float>& out) {
    if (!(l.duration > 0) || !(l.startHz > 0) || !(l.endHz > 0)) return;
    const size_t first = size_t(std::max(0.0f, l.delay) * kAudioSampleRate);
    const size_t count = size_t(l.duration * kAudioSampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    Pcg32 noise(l.seed);
    double phase = 0, filtered = 0;
    const bool filter = l.lowpassStartHz > 0 && l.lowpassEndHz > 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kAudioSampleRate;
        const double u = t / l.duration;
        double hz = Glide(l.startHz, l.endHz, u);
        if (l.vibratoHz > 0) hz *= std::pow(2.0, l.vibratoSemitones / 12 * std::sin(kTwoPi * l.vibratoHz * t));
        phase += hz / kAudioSampleRate;
        double s = WaveAt(l.wave, phase, noise);
        if (filter) {
            // One-pole low-pass; its coefficient follows the gliding cutoff.
            const double cutoff = Glide(l.lowpassStartHz, l.lowpassEndHz, u);
            const double a = 1 - std::exp(-kTwoPi * cutoff / kAudioSampleRate);
            filtered += a * (s - filtered);
            s = filtered;
        }
        out[first + i] += float(s * l.gain * Envelope(l, t));
    }
}
}  // namespace

AudioClip Render(std::initializer_list<Layer> layers, float peak) {
    AudioClip clip;
    for (const Layer& l : layers) AddLayer(l, clip.samples);
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0)
        for (float& s : clip.samples) s *= peak / loudest;
    return clip;
}

float Note(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

}  // namespace Synth
