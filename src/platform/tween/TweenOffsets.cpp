/*
 * Fills a caller's list with swing offsets that shrink or wander and then end at zero. Punches
 * alternate along one line, while shakes turn a random direction from swing to swing.
 */
#include "platform/tween/TweenOffsets.h"

#include <algorithm>
#include <cmath>

#include "common/Quat.h"
#include "platform/random/Random.h"

// At least 2, so the divisions by n - 1 below never divide by zero. Vibrato 10 over 0.5 s gives 5
// swings.
int TweenOffsets::SwingCount(float duration, float vibrato) { return std::max(2, int(vibrato * duration)); }

void TweenOffsets::BuildPunch(std::vector<Vec3>& out, Vec3 punch, float duration, float vibrato, float elasticity) {
    int n = SwingCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    out.clear();
    for (int i = 0; i + 1 < n; ++i) {
        float size = 1 - float(i) / float(n - 1);
        // With 5 swings, elasticity 0.5 and a punch of length 1, the offsets are 1, -0.375, 0.5,
        // -0.125 and the final 0.
        out.push_back(i % 2 == 0 ? punch * size : punch * (-size * elasticity));
    }
    out.push_back(Vec3::Zero());
}

namespace {
// A unit vector at right angles to `v` (which is a unit vector), at random.
Vec3 RandomPerpendicular(Vec3 v) {
    for (;;) {
        Vec3 c = Vec3::Cross(v, Random::onUnitSphere());
        // A draw nearly parallel to v gives a cross product too short to normalize reliably, so
        // another is drawn.
        if (c.SqrLength() > 1e-6f) return c.Normalized();
    }
}
}  // namespace

void TweenOffsets::BuildShake(std::vector<Vec3>& out, Vec3 strength, float duration, float vibrato, float randomness,
                              bool fadeOut) {
    int n = SwingCount(duration, vibrato);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    out.clear();
    Vec3 dir = Random::onUnitSphere();
    for (int i = 0; i + 1 < n; ++i) {
        if (i > 0) {
            float angle = Random::Range(-randomness, randomness);
            dir = (Quat::AngleAxis(angle, RandomPerpendicular(dir)) * -dir).Normalized();
        }
        float size = fadeOut ? 1 - float(i) / float(n - 1) : 1;
        out.push_back(Vec3::Scale(dir, strength) * size);
    }
    out.push_back(Vec3::Zero());
}
