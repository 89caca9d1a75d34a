/*
 * Turns draws from the current engine's generator into numbers and points. All callers share that
 * one sequence, and the point functions take a varying number of draws because they reject some
 * candidates.
 */
#include "platform/random/Random.h"

#include <cmath>

#include "platform/scene/Engine.h"

namespace {
Pcg32& G() { return Engine::Current().random(); }
}  // namespace

void Random::InitState(uint64_t seed) { G().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits keeps the widest range exact: from -2147483648 to 2147483647 the span
    // is 4294967295, too big for int but not for uint32_t.
    uint32_t span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(G().Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * G().NextFloatInclusive();
}

float Random::value() { return G().NextFloatInclusive(); }

Vec2 Random::insideUnitCircle() {
    // Rejection sampling keeps the distribution uniform over the disc.
    for (;;) {
        // Braced initialisers run left to right, so x takes the first draw and y the second on any
        // compiler.
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (Vec2::Dot(p, p) <= 1.0f) return p;
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        float len = p.Length();
        // Points very near the centre are drawn again, as dividing by a length at or near zero
        // gives no usable direction.
        if (len > 1e-4f) return p / len;
    }
}
