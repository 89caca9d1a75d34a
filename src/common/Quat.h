#pragma once
#include "common/Vec3.h"

#if defined(__GNUC__) || defined(__clang__)
// Rotations on four float lanes (x, y, z, w), for the lane forms below and
// the physics queries that keep their values in lanes.
namespace QuatLanes {
using F4 = float __attribute__((vector_size(16)));
using U4 = unsigned __attribute__((vector_size(16)));
// The cross product of the first three lanes; the fourth is l.w * r.w - l.w * r.w.
[[gnu::always_inline]] inline F4 Cross(F4 l, F4 r) {
    return __builtin_shufflevector(l, l, 1, 2, 0, 3) * __builtin_shufflevector(r, r, 2, 0, 1, 3) -
           __builtin_shufflevector(l, l, 2, 0, 1, 3) * __builtin_shufflevector(r, r, 1, 2, 0, 3);
}
// The point p (lanes x, y, z) turned by the rotation q: p + 2w(q x p) + q x 2(q x p),
// the same operations per lane as the scalar form.
[[gnu::always_inline]] inline F4 Rotate(F4 q, F4 p) {
    const F4 t = Cross(q, p) * 2.0f;
    return p + t * __builtin_shufflevector(q, q, 3, 3, 3, 3) + Cross(q, t);
}
}  // namespace QuatLanes
#endif

// Unit quaternion rotation. Euler angles are in degrees and compose as engines
// usually do: roll about z first, then pitch about x, then yaw about y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(float xDeg, float yDeg, float zDeg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
    // Rotation that turns +z to `forward` with +y as close to `up` as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quat a, Quat b);

    // Euler angles in degrees, each normalised to [0, 360).
    Vec3 EulerAngles() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;

    // Each component is ((a + b) + c) + d of four products, in the order
    // written out in the scalar form; the lane form computes the same
    // products and sums, so both give the same bits.
    Quat operator*(Quat o) const {
#if defined(__GNUC__) || defined(__clang__)
        using QuatLanes::F4;
        using QuatLanes::U4;
        static_assert(sizeof(Quat) == sizeof(F4));
        F4 a, q;
        __builtin_memcpy(&a, this, sizeof a);
        __builtin_memcpy(&q, &o, sizeof q);
        // A product whose sign bit is flipped is the product of a negated
        // factor, exactly; the subtractions of the scalar form are such sums.
        constexpr unsigned kSign = 0x80000000u;
        const auto negate = [](F4 v, U4 signs) { return F4(U4(v) ^ signs); };
        const F4 sums =
            __builtin_shufflevector(a, a, 3, 3, 3, 3) * q +
            negate(__builtin_shufflevector(a, a, 0, 0, 0, 0) * __builtin_shufflevector(q, q, 3, 2, 1, 0),
                   U4{0, kSign, 0, kSign}) +
            negate(__builtin_shufflevector(a, a, 1, 1, 1, 1) * __builtin_shufflevector(q, q, 2, 3, 0, 1),
                   U4{0, 0, kSign, kSign}) +
            negate(__builtin_shufflevector(a, a, 2, 2, 2, 2) * __builtin_shufflevector(q, q, 1, 0, 3, 2),
                   U4{kSign, 0, 0, kSign});
        Quat out;
        __builtin_memcpy(static_cast<void*>(&out), &sums, sizeof out);
        return out;
#else
        return {w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
#endif
    }
    // In the header: physics rotates points in its innermost loops.
    Vec3 operator*(Vec3 v) const {
        // v' = v + 2w(q x v) + 2 q x (q x v)
#if defined(__GNUC__) || defined(__clang__)
        // The same per-component operations, three lanes at a time.
        using QuatLanes::F4;
        F4 a, p{0, 0, 0, 0};
        __builtin_memcpy(&a, this, sizeof a);
        __builtin_memcpy(&p, &v, sizeof v);
        const F4 out = QuatLanes::Rotate(a, p);
        Vec3 r;
        __builtin_memcpy(static_cast<void*>(&r), &out, sizeof r);
        return r;
#else
        Vec3 q{x, y, z};
        Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * w + Vec3::Cross(q, t);
#endif
    }
    constexpr bool operator==(const Quat&) const = default;
};

// Wraps degrees into [0, 360).
float NormalizeDegrees(float deg);
