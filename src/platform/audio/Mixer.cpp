#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {
float Clamped(float v, float lo, float hi, float ifNaN) { return std::isnan(v) ? ifNaN : std::clamp(v, lo, hi); }

// Linear below 0.5, then bends smoothly towards 1: a burst of loud voices
// is squashed rather than clipped.
float SoftLimit(float x) {
    const float a = std::fabs(x);
    if (a <= 0.5f) return x;
    const float bent = 0.5f + 0.5f * std::tanh((a - 0.5f) * 2.0f);
    return x < 0 ? -bent : bent;
}
}  // namespace

void Mixer::Start(ClipId clip, float gain, float pitch) {
    if (muted_ || clip >= bank_->size() || (*bank_)[clip].samples.empty()) return;
    Voice* v = TakeSlot();
    v->clip = &(*bank_)[clip];
    v->position = 0;
    v->step = Clamped(pitch, 0.25f, 4.0f, 1.0f);
    v->gain = Clamped(gain, 0.0f, 2.0f, 1.0f);
    v->level = 0;
    v->levelStep = 1.0f / kFadeInFrames;
    v->order = started_++;
}

Mixer::Voice* Mixer::TakeSlot() {
    // Voices not yet fading out count against the cap; past it the oldest
    // of them starts its fade.
    int sounding = 0;
    Voice* oldest = nullptr;
    for (Voice& v : voices_) {
        if (!v.clip || v.levelStep < 0) continue;
        ++sounding;
        if (!oldest || v.order - oldest->order > 0x80000000u) oldest = &v;
    }
    if (sounding >= kMaxVoices && oldest) oldest->levelStep = -1.0f / kFadeOutFrames;

    Voice* quietest = &voices_[0];
    for (Voice& v : voices_) {
        if (!v.clip) return &v;
        if (v.levelStep < 0 && (quietest->levelStep >= 0 || v.level < quietest->level)) quietest = &v;
    }
    // Every slot busy: the fading voice closest to silence gives way.
    return quietest;
}

float Mixer::NextSample(Voice& v) {
    const std::vector<float>& s = v.clip->samples;
    const size_t n = s.size();
    const size_t i = size_t(v.position);
    if (i + 1 >= n) {
        v.clip = nullptr;
        return 0;
    }
    const float t = float(v.position - double(i));
    float sample = s[i] + (s[i + 1] - s[i]) * t;
    // The clip's own tail is faded whatever it holds.
    const float left = float(double(n - 1) - v.position) / v.step;
    if (left < kFadeOutFrames) sample *= left / kFadeOutFrames;

    v.level = std::clamp(v.level + v.levelStep, 0.0f, 1.0f);
    if (v.level >= 1) v.levelStep = 0;
    const float out = sample * v.gain * v.level;
    v.position += v.step;
    if (v.levelStep < 0 && v.level <= 0) v.clip = nullptr;
    return out;
}

void Mixer::Render(float* out, int frames) {
    const float masterStep = 1.0f / kMuteRampFrames;
    for (int f = 0; f < frames; ++f) {
        float sum = 0;
        for (Voice& v : voices_)
            if (v.clip) sum += NextSample(v);
        master_ = muted_ ? std::max(0.0f, master_ - masterStep) : std::min(1.0f, master_ + masterStep);
        out[f] = SoftLimit(sum * master_);
    }
    if (muted_ && master_ <= 0)
        for (Voice& v : voices_) v.clip = nullptr;
}

int Mixer::ActiveVoices() const {
    int n = 0;
    for (const Voice& v : voices_) n += v.clip != nullptr;
    return n;
}
