/*
 * Maps a tween's linear progress to eased progress through one switch, without keeping any state.
 * Sines, exponentials and circles are computed in place, while powers, bounces, elastic and back
 * eases go through the helpers above the switch. Several in and in-out forms are built by
 * mirroring or halving another curve, so changing a helper such as OutBounce changes all three of
 * its eases.
 */
#include "platform/tween/Ease.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

// Needs n of at least 1: the product starts at t, so n = 0 would also return t.
float Pow(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1 - Pow(1 - t, n); }
// For n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875; the halves
// meet at 0.5.
float InOutPow(float t, int n) {
    // 2^(n-1) t^n on the first half, mirrored on the second.
    return t < 0.5f ? float(1 << (n - 1)) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) * 0.5f;
}

// Four parabolas of equal curvature that meet at 1. The first reaches 1 at t = 1 / 2.75; the
// second dips to 0.75 at 1.5 / 2.75 and is back at 1 by 2 / 2.75. Each constant added is the low
// point of its arc, so shifts and constants must change together.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Penner's elastic phase shift: a quarter period for amplitudes up to 1,
// otherwise the shift that starts the sine at 1 / amplitude.
float ElasticShift(float& amplitude, float period) {
    // The amplitude is raised through the reference, so the caller's formula uses 1 as well.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    // asin needs an argument of at most 1, which the branch above ensures. Amplitude 1 gives
    // period / 4 here too; amplitude 2 gives period / 12.
    return period / kTwoPi * std::asin(1 / amplitude);
}

float Elastic(Ease ease, float t, float a, float p) {
    // The decaying exponential is still about 0.001 at the far end, so the exact end values are
    // returned directly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (a <= 0) a = 1;
    if (p <= 0) p = ease == Ease::InOutElastic ? 0.45f : 0.3f;
    float s = ElasticShift(a, p);
    switch (ease) {
        case Ease::InElastic:
            t -= 1;
            return -(a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
        case Ease::OutElastic:
            return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
        default: {
            // Remaps t to -1..1: the in form fills the first half and the out form the second,
            // each at half height.
            float u = 2 * t - 1;
            if (u < 0) return -0.5f * (a * std::exp2(10 * u) * std::sin((u - s) * kTwoPi / p));
            return a * std::exp2(-10 * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + 1;
        }
    }
}

float Back(Ease ease, float t, float s) {
    if (s <= 0) s = kDefaultBackOvershoot;
    switch (ease) {
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        default: {
            // Each half covers only half the change, so the larger overshoot keeps the dip near 10
            // % of the whole.
            s *= 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
    }
}
}  // namespace

float EvaluateEase(Ease ease, float t, float overshootOrAmplitude, float periodFraction) {
    switch (ease) {
        case Ease::Linear:
        case Ease::Curve: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // Without the test, t = 0 would give 2^-10, about 0.001, instead of 0.
        case Ease::InExpo: return t <= 0 ? 0 : std::exp2(10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            if (t <= 0) return 0;
            if (t >= 1) return 1;
            return t < 0.5f ? std::exp2(20 * t - 10) * 0.5f : (2 - std::exp2(-20 * t + 10)) * 0.5f;
        // fmax keeps rounding or a t just past 1 from handing sqrt a negative number, which would
        // yield NaN.
        case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t)));
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1 - (2 * t - 2) * (2 * t - 2))) + 1);
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: return Back(ease, t, overshootOrAmplitude);
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return Elastic(ease, t, overshootOrAmplitude, periodFraction);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : (1 + OutBounce(2 * t - 1)) * 0.5f;
    }
    return t;
}
