/*
 * Turns each layer into samples one at a time and adds them to a shared buffer, so layers may
 * overlap and the one reaching furthest sets the clip's length. A sample passes from the
 * oscillator through the optional low-pass to the envelope and gain. The finished sum is scaled to
 * the requested peak, so layer gains only matter relative to one another.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "common/Pcg32.h"

namespace Synth {
namespace {
constexpr double kTwoPi = 6.283185307179586;

float WaveAt(Wave wave, double phase, Pcg32& noise) {
    // Keeps the fraction of the phase, so the caller can let it grow without wrapping it.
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

// Attack ramp, exponential decay and a release that ends on zero. The
// glides and the decay are stepped by a constant factor per sample, which is
// what an exponential is, without a pow or exp per sample.
void AddLayer(const Layer& l, std::vector<float>& out) {
    if (!(l.duration > 0) || !(l.startHz > 0) || !(l.endHz > 0)) return;
    const size_t first = size_t(std::max(0.0f, l.delay) * kAudioSampleRate);
    const size_t count = size_t(l.duration * kAudioSampleRate);
    if (count == 0) return;
    if (out.size() < first + count) out.resize(first + count, 0.0f);

    const double rate = kAudioSampleRate;
    const double attackFrames = std::max(0.0, double(l.attack)) * rate;
    const double releaseFrames = std::clamp(double(l.release), 0.001, double(l.duration) / 2) * rate;
    const double decayFactor = l.decay > 0 ? std::exp(-1.0 / (double(l.decay) * rate)) : 1.0;
    // The count-th root of the ratio: 440 to 880 Hz over 2 samples multiplies by about 1.414 each
    // time, giving 440 then 622. The last sample stays one step short of endHz.
    const double hzFactor = std::pow(double(l.endHz) / l.startHz, 1.0 / double(count));
    const bool filter = l.lowpassStartHz > 0 && l.lowpassEndHz > 0;
    const double cutoffFactor = filter ? std::pow(double(l.lowpassEndHz) / l.lowpassStartHz, 1.0 / double(count)) : 1;
    // Semitones as a natural-log depth: 12 give ln 2, so the exp below swings between half and
    // double the frequency.
    const double vibratoDepth = l.vibratoHz > 0 ? l.vibratoSemitones / 12.0 * std::log(2.0) : 0;

    Pcg32 noise(l.seed);
    double phase = 0, filtered = 0, hz = l.startHz, cutoff = l.lowpassStartHz, decay = 1, pole = 0;
    for (size_t i = 0; i < count; ++i) {
        double step = hz;
        if (vibratoDepth != 0) step *= std::exp(vibratoDepth * std::sin(kTwoPi * l.vibratoHz * double(i) / rate));
        // Accumulating the phase keeps the wave continuous while the frequency changes.
        phase += step / rate;
        double s = WaveAt(l.wave, phase, noise);
        if (filter) {
            // One-pole low-pass; its coefficient follows the gliding cutoff,
            // recomputed every 32 samples (the glide is slow beside that).
            if (i % 32 == 0) pole = 1 - std::exp(-kTwoPi * cutoff / rate);
            filtered += pole * (s - filtered);
            s = filtered;
            cutoff *= cutoffFactor;
        }
        double e = attackFrames > 0 ? std::min(1.0, double(i) / attackFrames) : 1.0;
        // The decay starts only after the attack has reached full level.
        if (double(i) > attackFrames) {
            e *= decay;
            decay *= decayFactor;
        }
        // Zero on the last sample, which brings the envelope to exactly zero.
        const double left = double(count - 1 - i);
        if (left < releaseFrames) e *= left / releaseFrames;
        out[first + i] += float(s * l.gain * e);
        hz *= hzFactor;
    }
}
}  // namespace

AudioClip Render(std::initializer_list<Layer> layers, float peak) {
    AudioClip clip;
    for (const Layer& l : layers) AddLayer(l, clip.samples);
    float loudest = 0;
    for (float s : clip.samples) loudest = std::max(loudest, std::fabs(s));
    // A silent or empty clip is left alone, avoiding a division by zero.
    if (loudest > 0)
        for (float& s : clip.samples) s *= peak / loudest;
    return clip;
}

float Note(float semitones) { return 440.0f * std::pow(2.0f, semitones / 12.0f); }

}  // namespace Synth
