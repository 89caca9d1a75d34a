/*
 * Sizes a sphere collider's world shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

void SphereCollider::FillShape(WorldShape& shape, Vec3 s) const {
    shape.kind = ShapeKind::Sphere;
    // Signs drop out: scale (-3, 1, 2) triples the radius.
    shape.radius = std::fabs(radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
