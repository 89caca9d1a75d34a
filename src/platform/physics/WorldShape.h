#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/Quat.h"
#include "common/Vec3.h"

enum class ShapeKind : uint8_t { Sphere, Box, Capsule };

// A point of a shape's surface, in the frame it was asked in.
struct SurfacePoint {
    Vec3 point;
    Vec3 normal;     // outward, unit
    float distance;  // of the query point from the surface, negative inside
};

// A collider's shape placed in the world: a frame (centre and rotation) and
// its dimensions in that frame. Every shape is a convex "core" grown by a
// skin: a box is its own core with no skin, a capsule is a segment along one
// axis with a skin of its radius, a sphere is a point with a skin of its
// radius. Distances to the core are convex along any straight path, which
// the sweeps rely on.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents;       // box
    float radius = 0;       // sphere, capsule
    float halfSegment = 0;  // capsule: half the length of its core segment
    int axis = 1;           // capsule: 0 x, 1 y, 2 z of the frame

    // rotation.Inverse() * (world - center), with the same per-component
    // operations as Quat's lane form, done in lanes from the start: the
    // sweeps and the dynamics take every query point into a shape's frame.
    Vec3 ToLocal(Vec3 world) const {
#if defined(__GNUC__) || defined(__clang__)
        using QuatLanes::F4;
        using QuatLanes::U4;
        F4 q, c;
        __builtin_memcpy(&q, &rotation, sizeof q);
        const F4 w{world.x, world.y, world.z, 0.0f};
        // The centre and the first of the rotation's components, which
        // follows it: the fourth lane is never read into the other three.
        static_assert(offsetof(WorldShape, rotation) == offsetof(WorldShape, center) + sizeof(Vec3));
        __builtin_memcpy(&c, reinterpret_cast<const char*>(this) + offsetof(WorldShape, center), sizeof c);
        constexpr unsigned kSign = 0x80000000u;
        q = F4(U4(q) ^ U4{kSign, kSign, kSign, 0});  // the inverse of a rotation: its vector part negated
        const F4 out = QuatLanes::Rotate(q, w - c);
        Vec3 r;
        __builtin_memcpy(static_cast<void*>(&r), &out, sizeof r);
        return r;
#else
        return rotation.Inverse() * (world - center);
#endif
    }
    Vec3 ToWorld(Vec3 local) const { return center + rotation * local; }

    float Skin() const { return kind == ShapeKind::Box ? 0.0f : radius; }
    float BoundingRadius() const {
        switch (kind) {
            case ShapeKind::Sphere: return radius;
            case ShapeKind::Box: return halfExtents.Length();
            case ShapeKind::Capsule: return halfSegment + radius;
        }
        return 0;
    }
    // Nearest point of the core to a point of the local frame. Inline: the
    // sweeps' searches and the dynamics ask it many times a step.
    Vec3 CoreClosest(Vec3 p) const {
        switch (kind) {
            case ShapeKind::Sphere: return {};
            case ShapeKind::Box:
                return {std::clamp(p.x, -halfExtents.x, halfExtents.x), std::clamp(p.y, -halfExtents.y, halfExtents.y),
                        std::clamp(p.z, -halfExtents.z, halfExtents.z)};
            case ShapeKind::Capsule: {
                Vec3 c;
                c[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
                return c;
            }
        }
        return {};
    }
    // Nearest surface point to a point of the local frame, with the outward
    // normal there; inside a box the nearest face counts. Inline but for
    // that rare case: the dynamics ask it for every obstacle near a ball in
    // every iteration.
    SurfacePoint Surface(Vec3 p) const {
        const Vec3 core = CoreClosest(p);
        const Vec3 away = p - core;
        const float len = away.Length();
        if (kind != ShapeKind::Box) {
            // Exactly on a capsule's core: any unit vector at right angles to it.
            const Vec3 perpendicular = axis == 1 ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
            const Vec3 n = len > 1e-9f ? away / len : (kind == ShapeKind::Capsule ? perpendicular : Vec3{0, 1, 0});
            return {core + n * radius, n, len - radius};
        }
        if (len > 1e-9f) return {core, away / len, len};
        return InsideBox(p);
    }
    // Axis-aligned world bounds. A sphere's are inline: every ball's are
    // read each step.
    void Bounds(Vec3& lo, Vec3& hi) const {
        if (kind != ShapeKind::Sphere) return TurnedBounds(lo, hi);
        const Vec3 extent{radius, radius, radius};
        lo = center - extent;
        hi = center + extent;
    }
    // Capsule core end points in the world.
    void Segment(Vec3& a, Vec3& b) const;

    bool SamePlacement(const WorldShape& o) const {
        return center == o.center && rotation == o.rotation && halfExtents == o.halfExtents && radius == o.radius &&
               halfSegment == o.halfSegment && axis == o.axis;
    }

private:
    // Surface for a point inside a box: through the nearest face.
    SurfacePoint InsideBox(Vec3 p) const;
    // A box's or capsule's bounds, which depend on its rotation.
    void TurnedBounds(Vec3& lo, Vec3& hi) const;
};
