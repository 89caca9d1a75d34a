/*
 * Samples colour and alpha as two separate key tracks, then replaces the sampled colour's own
 * alpha with the alpha track's value.
 */
#include "common/ColorGradient.h"

#include <cstddef>

namespace {
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            // Earlier tests failed, so t is already past a.time: keys at 0.2 and 0.6 with t = 0.3
            // give u = 0.25.
            float u = span > 0 ? (t - a.time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * u;
        }
    }
    return get(keys.back());
}
}  // namespace

Color ColorGradient::Evaluate(float t) const {
    Color c = Sample(colorKeys, t, Color::White(), [](const ColorKey& k) { return k.color; });
    c.a = Sample(alphaKeys, t, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return c;
}
