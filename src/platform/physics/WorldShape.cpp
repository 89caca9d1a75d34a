#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace {
Vec3 AxisVector(int axis) { return axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1}; }
}  // namespace

SurfacePoint WorldShape::InsideBox(Vec3 p) const {
    int best = 0;
    float bestDepth = halfExtents.x - std::fabs(p.x);
    for (int i = 1; i < 3; ++i) {
        float depth = halfExtents[i] - std::fabs(p[i]);
        if (depth < bestDepth) {
            bestDepth = depth;
            best = i;
        }
    }
    float side = p[best] >= 0 ? 1.0f : -1.0f;
    Vec3 n = AxisVector(best) * side;
    Vec3 onFace = p;
    onFace[best] = halfExtents[best] * side;
    return {onFace, n, -bestDepth};
}

void WorldShape::TurnedBounds(Vec3& lo, Vec3& hi) const {
    Vec3 extent;
    switch (kind) {
        case ShapeKind::Sphere: extent = {radius, radius, radius}; break;
        case ShapeKind::Box: {
            Vec3 ax = rotation * Vec3{1, 0, 0}, ay = rotation * Vec3{0, 1, 0}, az = rotation * Vec3{0, 0, 1};
            for (int i = 0; i < 3; ++i)
                extent[i] = std::fabs(ax[i]) * halfExtents.x + std::fabs(ay[i]) * halfExtents.y +
                            std::fabs(az[i]) * halfExtents.z;
            break;
        }
        case ShapeKind::Capsule: {
            Vec3 d = rotation * AxisVector(axis) * halfSegment;
            extent = {std::fabs(d.x) + radius, std::fabs(d.y) + radius, std::fabs(d.z) + radius};
            break;
        }
    }
    lo = center - extent;
    hi = center + extent;
}

void WorldShape::Segment(Vec3& a, Vec3& b) const {
    Vec3 d = rotation * AxisVector(axis) * halfSegment;
    a = center - d;
    b = center + d;
}
