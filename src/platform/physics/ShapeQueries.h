#pragma once
#include "platform/physics/ShapeMotion.h"

// Where and how two shapes meet. The normal points from the second shape
// (the one swept against, or `b`) towards the first.
struct ContactPoint {
    float t = 0;  // fraction of the swept interval at first touch
    Vec3 point;   // world, on the second shape's surface
    Vec3 normal;  // world, unit
};

namespace ShapeQueries {
// Sweeps a sphere whose centre moves in a straight line from c0 to c1 while
// `shape` moves over the part [s0, s1] of its motion, and finds the first
// moment their surfaces come within `extra` of each other. The path is
// followed in the shape's own frame (where a turning bar stands still and the
// ball's path curves), cut into as many straight pieces as the turn needs
// to stay within a small fraction of the radius, so thin turning bars cannot
// slip past a small fast ball between two frames.
bool SweepSphere(const ShapeMotion& shape, float s0, float s1, Vec3 c0, Vec3 c1, float radius, float extra,
                 ContactPoint& hit);

// Whether two box or capsule shapes overlap or come within `extra`, tested at
// their current placements only.
bool Overlap(const WorldShape& a, const WorldShape& b, float extra, ContactPoint& hit);

// The largest float x with std::sqrt(x) - reach <= 0, so that a squared
// distance d2 touches exactly when d2 <= the limit; -1 when `reach` is not
// a finite number at least 0 (compare the distance itself then).
float SqrReachLimit(float reach);

// Closest points of segments p0-p1 and q0-q1.
void ClosestOnSegments(Vec3 p0, Vec3 p1, Vec3 q0, Vec3 q1, Vec3& onP, Vec3& onQ);
}  // namespace ShapeQueries
