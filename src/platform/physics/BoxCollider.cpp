/*
 * Scales the box's full edges into half extents, never negative: size 2 at scale -3 gives 3.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::FillShape(WorldShape& shape, Vec3 s) const {
    shape.kind = ShapeKind::Box;
    shape.halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f,
                         std::fabs(size.z * s.z) * 0.5f};
}
