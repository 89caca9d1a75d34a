#pragma once
#include <cstdint>

// Easing curves: Robert Penner's set, in, out and in-out, plus an authored
// curve (see AnimationCurve). A tween without an explicit ease uses OutQuad.
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Curve,  // an authored AnimationCurve; set with Tween::SetEase(curve)
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Penner's default overshoot of the back eases (about 10 % past the end).
inline constexpr float kDefaultBackOvershoot = 1.70158f;

// Eased progress for t in [0, 1]; every ease maps 0 to 0 and 1 to 1.
// overshootOrAmplitude: the back eases' overshoot, or the elastic eases'
// amplitude in units of the whole change (Penner's rule: an amplitude below 1
// acts as 1, since the curve could not reach the end otherwise); 0 or less
// picks the default (1.70158 for back, 1 for elastic).
// periodFraction: the elastic period as a fraction of the duration; 0 or less
// picks Penner's default (0.3, or 0.45 for in-out). Tweens take the period in
// seconds, as the Penner formulas do, and divide it by their duration.
// Ease::Curve evaluates as Linear here; tweens evaluate their own curve.
float EvaluateEase(Ease ease, float t, float overshootOrAmplitude = 0, float periodFraction = 0);
