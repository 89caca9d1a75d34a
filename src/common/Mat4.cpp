/*
 * Builds transform and projection matrices, multiplies and inverts them, and applies them to
 * directions, with vectors as columns on the right. The projection builders start from the
 * identity that a default Mat4 holds and write just the entries that matter, while TRS fills all
 * sixteen. Products and MultiplyVector combine whole columns in vector lanes, so lane i of a sum
 * is row i of the result.
 */
#include "common/Mat4.h"

#include <cmath>
#include <cstring>

using mat4_detail::Column;
using mat4_detail::Lanes;

// Columns 0 to 2 are the axes turned by q, each stretched by its own scale, and column 3 is t, so
// a point is scaled, then rotated, then moved. q must have unit length, or the rotation terms
// distort the result.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Mat4 r;
    r.m[0][0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[0][1] = (2 * (xy + wz)) * s.x;
    r.m[0][2] = (2 * (xz - wy)) * s.x;
    r.m[0][3] = 0;
    r.m[1][0] = (2 * (xy - wz)) * s.y;
    r.m[1][1] = (1 - 2 * (xx + zz)) * s.y;
    r.m[1][2] = (2 * (yz + wx)) * s.y;
    r.m[1][3] = 0;
    r.m[2][0] = (2 * (xz + wy)) * s.z;
    r.m[2][1] = (2 * (yz - wx)) * s.z;
    r.m[2][2] = (1 - 2 * (xx + yy)) * s.z;
    r.m[2][3] = 0;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    r.m[3][3] = 1;
    return r;
}

Mat4 Mat4::Translation(Vec3 t) { return TRS(t, Quat::Identity(), Vec3::One()); }

Mat4 Mat4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // Left-handed view space (camera looks along +z) mapped to GL clip space.
    float f = 1.0f / std::tan(fovYDeg * 0.017453292f * 0.5f);
    Mat4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // After the divide by w, zNear lands on -1 and zFar on +1: planes 1 and 3 give 2 here and -3
    // below, so z = 3 becomes (6 - 3) / 3 = 1.
    r.m[2][2] = (zFar + zNear) / (zFar - zNear);
    r.m[2][3] = 1;
    r.m[3][2] = -2 * zFar * zNear / (zFar - zNear);
    // Clears the identity's 1, so that w is exactly the view z.
    r.m[3][3] = 0;
    return r;
}

Mat4 Mat4::Ortho(float l, float r_, float b, float t, float n, float f) {
    Mat4 r;
    // Each range maps to [-1, 1] and w stays 1. With l = 0 and r_ = 800, x = 800 gives 2 - 1 = 1.
    r.m[0][0] = 2 / (r_ - l);
    r.m[1][1] = 2 / (t - b);
    r.m[2][2] = 2 / (f - n);
    r.m[3][0] = -(r_ + l) / (r_ - l);
    r.m[3][1] = -(t + b) / (t - b);
    r.m[3][2] = -(f + n) / (f - n);
    return r;
}

// Element (c, row) is the sum over k of m[k][row] * o.m[c][k], added up
// from k = 0 onto a +0 start (which turns a -0 sum into +0).
Mat4 Mat4::operator*(const Mat4& o) const {
    // The product applies o first and this matrix second, so a parent's matrix goes on the left of
    // its child's.
    const Lanes a0 = Column(*this, 0), a1 = Column(*this, 1), a2 = Column(*this, 2), a3 = Column(*this, 3);
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        Lanes s = {0, 0, 0, 0};
        s += a0 * o.m[c][0];
        s += a1 * o.m[c][1];
        s += a2 * o.m[c][2];
        s += a3 * o.m[c][3];
        std::memcpy(r.m[c], &s, sizeof s);
    }
    return r;
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    // Column 3 is left out: a direction turns and scales but ignores translation.
    const Lanes s = Column(*this, 0) * v.x + Column(*this, 1) * v.y + Column(*this, 2) * v.z;
    return {s[0], s[1], s[2]};
}

Mat4 Mat4::Inverse() const {
    // The flat index is column * 4 + row. inv collects the signed 3x3 cofactors, already
    // transposed, so dividing them by the determinant gives the inverse.
    const float* a = &m[0][0];
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The threshold is absolute, so tiny scales count as singular too: a uniform scale of 1e-7 has
    // determinant 1e-21 and yields identity.
    if (std::fabs(det) < 1e-20f) return Identity();
    Mat4 r;
    float* o = &r.m[0][0];
    for (int i = 0; i < 16; ++i) o[i] = inv[i] / det;
    return r;
}
