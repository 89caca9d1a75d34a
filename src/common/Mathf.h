/*
 * Small float helpers built around Clamp: Lerp and InverseLerp stop at their end points, while
 * LerpUnclamped runs past them.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace Mathf {
inline constexpr float Deg2Rad = 0.017453292f;
inline constexpr float Rad2Deg = 57.29578f;
inline constexpr float PI = 3.14159265358979f;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works when a > b: a = 10, b = 0, v = 7.5 gives 0.25.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Landing on the target once it is within reach prevents overshoot.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
// floor rounds down, so negatives wrap upward: t = -1 with length 3 gives 2.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    // One period is there and back: t = 5 with length 3 gives 3 - 2 = 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
// Tolerance relative to the larger magnitude, with a floor for values near zero.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf
