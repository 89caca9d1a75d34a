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

namespace {
// rotation * (1, 0, 0), (0, 1, 0) and (0, 0, 1) by the same formula as
// Quat's, with the products by the unit vectors' zeros and ones left out.
// For components well inside the float range that can change only the sign
// of a zero result, which absolute values do not see.
bool TurnedAxesForBounds(const Quat& q, Vec3& ax, Vec3& ay, Vec3& az) {
    constexpr float kLimit = 1e18f;  // no product of two such components overflows
    if (!(std::fabs(q.x) < kLimit && std::fabs(q.y) < kLimit && std::fabs(q.z) < kLimit && std::fabs(q.w) < kLimit))
        return false;
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    // v + 2w (q x v) + q x (2 q x v), with t = 2 q x v.
    {
        const float ty = z * 2.0f, tz = -y * 2.0f;  // t.x is zero
        ax = {1.0f + (y * tz - z * ty), ty * w - x * tz, tz * w + x * ty};
    }
    {
        const float tx = -z * 2.0f, tz = x * 2.0f;  // t.y is zero
        ay = {tx * w + y * tz, 1.0f + (z * tx - x * tz), tz * w - y * tx};
    }
    {
        const float tx = y * 2.0f, ty = -x * 2.0f;  // t.z is zero
        az = {tx * w - z * ty, ty * w + z * tx, 1.0f + (x * ty - y * tx)};
    }
    return true;
}
}  // namespace

void WorldShape::TurnedBounds(Vec3& lo, Vec3& hi) const {
    Vec3 extent;
    switch (kind) {
        case ShapeKind::Sphere: extent = {radius, radius, radius}; break;
        case ShapeKind::Box: {
            Vec3 ax, ay, az;
            if (!TurnedAxesForBounds(rotation, ax, ay, az)) {
                ax = rotation * Vec3{1, 0, 0};
                ay = rotation * Vec3{0, 1, 0};
                az = rotation * Vec3{0, 0, 1};
            }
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
