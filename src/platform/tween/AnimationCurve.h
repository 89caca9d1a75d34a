#pragma once
#include <vector>

// One key of an authored curve: a value at a time with its incoming and
// outgoing slopes (value units per time unit). An infinite slope holds the
// key's value until the next key (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// An authored curve through keyframes, cubic Hermite between neighbours.
// Outside its first and last key it holds their values. As a tween's ease it
// is sampled over [0, 1] (Tween::SetEase(curve)).
class AnimationCurve {
public:
    std::vector<Keyframe> keys;  // sorted by time

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> sortedKeys) : keys(std::move(sortedKeys)) {}

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat at both ends: an ease-in-out from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // A curve without keys evaluates to 0.
    float Evaluate(float time) const;
};
