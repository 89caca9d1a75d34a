/*
 * Checks quaternion turns against known angles, against matrices and against plain scalar
 * formulas. The first three tests allow a small error; the last two compare raw bits, so there
 * even the order of the floating-point operations counts.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "common/Mat4.h"
#include "common/Quat.h"

TEST(QuatTest, AngleIsExactForSmallAndLargeTurns) {
    // An arc cosine of the dot product would fail at 0.01 degrees: the cosine of the half angle
    // differs from 1 by about 4e-9, less than a float can show, and the angle would read 0. The
    // tolerance there is 0.00011.
    for (float deg : {0.01f, 0.5f, 30.0f, 179.0f}) {
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, deg, 0)), deg, deg * 1e-3f + 1e-4f);
    }
}

TEST(QuatTest, MatrixAndQuaternionAgreeAndInverseUndoes) {
    Quat q = Quat::Euler(20, 130, -40);
    Mat4 m = Mat4::TRS({1, 2, 3}, q, {2, 1, 0.5f});
    Vec3 p{0.3f, -1, 2};
    Vec3 viaMatrix = m.MultiplyPoint(p);
    // TRS scales first, then rotates, then translates: p becomes (0.6, -1, 1) before q turns it.
    // The uneven scale makes a wrong order show.
    Vec3 viaQuat = Vec3{1, 2, 3} + q * Vec3::Scale({2, 1, 0.5f}, p);
    EXPECT_NEAR(viaMatrix.x, viaQuat.x, 1e-4f);
    EXPECT_NEAR(viaMatrix.y, viaQuat.y, 1e-4f);
    EXPECT_NEAR(viaMatrix.z, viaQuat.z, 1e-4f);
    Vec3 back = m.Inverse().MultiplyPoint(viaMatrix);
    EXPECT_NEAR(back.x, p.x, 1e-4f);
    EXPECT_NEAR(back.y, p.y, 1e-4f);
    EXPECT_NEAR(back.z, p.z, 1e-4f);
}

TEST(QuatTest, LookRotationTurnsForwardOntoDirection) {
    // A rotation keeps length, so the direction has to be a unit vector to be compared with the
    // turned forward axis.
    Vec3 dir = Vec3{1, 0.5f, -2}.Normalized();
    Vec3 f = Quat::LookRotation(dir) * Vec3::Forward();
    EXPECT_NEAR(f.x, dir.x, 1e-4f);
    EXPECT_NEAR(f.y, dir.y, 1e-4f);
    EXPECT_NEAR(f.z, dir.z, 1e-4f);
}

// Euler's shortcuts (no axis normalisation, no library call for a zero
// angle) must give the composed axis rotations bit for bit, signed zeros
// included: replays and traces compare positions by their bits.
TEST(QuatTest, EulerIsTheComposedAxisRotationsBitForBit) {
    const float angles[] = {0.0f, -0.0f, 1e-30f, -1e-30f, 0.37f, -90.0f, 180.0f, 359.9f, -720.5f, 1e6f};
    const auto bits = [](Quat q) {
        uint32_t b[4];
        std::memcpy(b, &q, sizeof b);
        return std::array<uint32_t, 4>{b[0], b[1], b[2], b[3]};
    };
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                // Read from the right for a vector: it turns about z first, then x, then y.
                const Quat composed = Quat::AngleAxis(y, {0, 1, 0}) * Quat::AngleAxis(x, {1, 0, 0}) *
                                      Quat::AngleAxis(z, {0, 0, 1});
                EXPECT_EQ(bits(Quat::Euler(x, y, z)), bits(composed)) << x << " " << y << " " << z;
            }
}

// Products and rotations are computed in lanes; they must equal the written
// out formulas bit for bit, for small, large, negative and zero components.
TEST(QuatTest, ProductAndRotationMatchTheScalarFormulasBitForBit) {
    const auto scalar = [](Quat a, Quat o) {
        // Float addition is not associative, so the terms must be summed in this order for the
        // bits to match.
        return Quat{a.w * o.x + a.x * o.w + a.y * o.z - a.z * o.y, a.w * o.y - a.x * o.z + a.y * o.w + a.z * o.x,
                    a.w * o.z + a.x * o.y - a.y * o.x + a.z * o.w, a.w * o.w - a.x * o.x - a.y * o.y - a.z * o.z};
    };
    const auto bits = [](Quat q) {
        std::array<uint32_t, 4> b;
        std::memcpy(b.data(), &q, sizeof b);
        return b;
    };
    const float values[] = {0.0f, -0.0f, 1.0f, -0.5f, 0.3333333f, 1e-20f, -7e15f, 0.70710678f};
    uint32_t state = 12345;
    const auto pick = [&] {
        state = state * 1664525u + 1013904223u;
        // Higher bits choose the value and bits 8 to 15 scale it by 1 up to 1 + 255/256. A zero
        // keeps its sign, so signed zeros still reach the products.
        return values[(state >> 16) % std::size(values)] * (1.0f + float((state >> 8) & 0xff) / 256.0f);
    };
    const auto rotated = [](Quat a, Vec3 v) {
        const Vec3 q{a.x, a.y, a.z};
        const Vec3 t = Vec3::Cross(q, v) * 2.0f;
        return v + t * a.w + Vec3::Cross(q, t);
    };
    const auto vecBits = [](Vec3 v) {
        std::array<uint32_t, 3> b;
        std::memcpy(b.data(), &v, sizeof b);
        return b;
    };
    for (int i = 0; i < 2000; ++i) {
        const Quat a{pick(), pick(), pick(), pick()}, o{pick(), pick(), pick(), pick()};
        ASSERT_EQ(bits(a * o), bits(scalar(a, o))) << i;
        const Vec3 v{pick(), pick(), pick()};
        ASSERT_EQ(vecBits(a * v), vecBits(rotated(a, v))) << i;
    }
}
