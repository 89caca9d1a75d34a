#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "common/Mat4.h"
#include "common/Pcg32.h"

namespace {
// The plain scalar products, element by element, that Mat4's must match bit for bit.
Mat4 ReferenceProduct(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a.m[k][row] * b.m[c][k];
            r.m[c][row] = s;
        }
    return r;
}

Vec3 ReferencePoint(const Mat4& m, Vec3 p) {
    return {m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[2][0] * p.z + m.m[3][0],
            m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[2][1] * p.z + m.m[3][1],
            m.m[0][2] * p.x + m.m[1][2] * p.y + m.m[2][2] * p.z + m.m[3][2]};
}

Vec3 ReferenceVector(const Mat4& m, Vec3 v) {
    return {m.m[0][0] * v.x + m.m[1][0] * v.y + m.m[2][0] * v.z, m.m[0][1] * v.x + m.m[1][1] * v.y + m.m[2][1] * v.z,
            m.m[0][2] * v.x + m.m[1][2] * v.y + m.m[2][2] * v.z};
}

// Mostly ordinary values, with signed zeros, exact ones, infinities, NaN
// and subnormals mixed in: the cases where a shortcut would change bits.
float Pick(Pcg32& rng) {
    static const float kSpecial[] = {0.0f,
                                     -0.0f,
                                     1.0f,
                                     -1.0f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN(),
                                     std::numeric_limits<float>::denorm_min(),
                                     3e38f};
    const uint32_t roll = rng.Next() % 4;
    if (roll == 0) return kSpecial[rng.Next() % (sizeof kSpecial / sizeof kSpecial[0])];
    return (float(rng.Next() >> 8) / 16777216.0f - 0.5f) * 200.0f;
}

// Bit for bit, except that any NaN matches any NaN: which NaN's payload
// survives a sum of two depends on operand order, which nothing relies on.
bool SameBits(const float* a, const float* b, int n) {
    for (int i = 0; i < n; ++i)
        if (!(std::isnan(a[i]) && std::isnan(b[i])) && std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return false;
    return true;
}
}  // namespace

TEST(Mat4Test, ProductsKeepEveryBitOfTheScalarSums) {
    Pcg32 rng(7, 11);
    for (int trial = 0; trial < 20000; ++trial) {
        Mat4 a, b;
        for (auto& col : a.m)
            for (float& v : col) v = Pick(rng);
        for (auto& col : b.m)
            for (float& v : col) v = Pick(rng);
        const Vec3 p{Pick(rng), Pick(rng), Pick(rng)};
        const Mat4 product = a * b, expected = ReferenceProduct(a, b);
        ASSERT_TRUE(SameBits(&product.m[0][0], &expected.m[0][0], 16)) << "trial " << trial;
        const Vec3 point = a.MultiplyPoint(p), expectedPoint = ReferencePoint(a, p);
        ASSERT_TRUE(SameBits(&point.x, &expectedPoint.x, 3)) << "trial " << trial;
        const Vec3 vec = a.MultiplyVector(p), expectedVec = ReferenceVector(a, p);
        ASSERT_TRUE(SameBits(&vec.x, &expectedVec.x, 3)) << "trial " << trial;
    }
}

TEST(Mat4Test, ProductOfNegativeZerosIsPositiveZero) {
    Mat4 a, b;
    for (auto& col : a.m)
        for (float& v : col) v = -0.0f;
    const Mat4 r = a * b;  // every term is -0 * 1 or -0 * 0, the sum starts at +0
    for (const auto& col : r.m)
        for (float v : col) EXPECT_FALSE(std::signbit(v));
}
