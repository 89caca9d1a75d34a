#pragma once
#include <cstring>

#include "common/Quat.h"
#include "common/Vec3.h"

// Column-major 4x4 matrix (m[column][row]), as OpenGL expects it.
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Translation(Vec3 t);
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Mat4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    Mat4 operator*(const Mat4& o) const;
    // Inline: nodes' world positions and every child collider's centre go
    // through it.
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Vec3 Translation() const { return {m[3][0], m[3][1], m[3][2]}; }
    // General inverse; returns identity for a singular matrix.
    Mat4 Inverse() const;
};

namespace mat4_detail {
// One column of four floats in a vector register (GCC and Clang vector
// extensions; plain scalar code where the target has no SIMD). Each lane
// does the scalar code's multiplications and additions in the same order,
// so the results keep every bit. Columns are only float-aligned, so they
// are copied in and out.
typedef float Lanes __attribute__((vector_size(16)));

inline Lanes Column(const Mat4& a, int c) {
    Lanes v;
    std::memcpy(&v, a.m[c], sizeof v);
    return v;
}
}  // namespace mat4_detail

// Row i is m[0][i] * p.x + m[1][i] * p.y + m[2][i] * p.z + m[3][i], left to right.
inline Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    using mat4_detail::Column;
    const mat4_detail::Lanes v =
        Column(*this, 0) * p.x + Column(*this, 1) * p.y + Column(*this, 2) * p.z + Column(*this, 3);
    return {v[0], v[1], v[2]};
}
