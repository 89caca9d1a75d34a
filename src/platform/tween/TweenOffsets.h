#pragma once
#include <vector>

#include "common/Vec3.h"

// The swings of a punch or a shake, as offsets from the rest position. The
// motion visits the offsets in order, one equal share of the duration each,
// easing from the previous offset to the next; the last offset is zero, so
// the target always comes back to rest.
struct TweenOffsets {
    // Swings per second of `vibrato` (at least two swings in all).
    static int SwingCount(float duration, float vibrato);
    // Out along `punch`, back beyond rest by `elasticity` (0 to 1) of that, and
    // so on, each swing smaller by the same step.
    static void BuildPunch(std::vector<Vec3>& out, Vec3 punch, float duration, float vibrato, float elasticity);
    // Swings of `strength` (per axis) in random directions, each turned away
    // from the reverse of the previous one by up to `randomness` degrees; with
    // fadeOut the strength falls evenly to zero. Draws from the engine's
    // generator, so a seeded engine shakes the same way every run.
    static void BuildShake(std::vector<Vec3>& out, Vec3 strength, float duration, float vibrato, float randomness,
                           bool fadeOut);
};
