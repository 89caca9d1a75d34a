/*
 * Turns a capsule's authored radius and height into world dimensions under its node's scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

void CapsuleCollider::FillShape(WorldShape& shape, Vec3 s) const {
    shape.kind = ShapeKind::Capsule;
    int axis = std::clamp(direction, 0, 2);
    float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    shape.axis = axis;
    shape.radius = std::fabs(radius) * across;
    float length = std::fabs(height * s[axis]);
    // At scale 1, height 2 and radius 0.5 leave 0.5; a height below two radii leaves 0, a sphere.
    shape.halfSegment = std::max(0.0f, length * 0.5f - shape.radius);
}
