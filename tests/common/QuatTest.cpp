#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "common/Mat4.h"
#include "common/Quat.h"

TEST(QuatTest, AngleIsExactForSmallAndLargeTurns) {
    for (float deg : {0.01f, 0.5f, 30.0f, 179.0f}) {
        EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, deg, 0)), deg, deg * 1e-3f + 1e-4f);
    }
}

TEST(QuatTest, MatrixAndQuaternionAgreeAndInverseUndoes) {
    Quat q = Quat::Euler(20, 130, -40);
    Mat4 m = Mat4::TRS({1, 2, 3}, q, {2, 1, 0.5f});
    Vec3 p{0.3f, -1, 2};
    Vec3 viaMatrix = m.MultiplyPoint(p);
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
                const Quat composed = Quat::AngleAxis(y, {0, 1, 0}) * Quat::AngleAxis(x, {1, 0, 0}) *
                                      Quat::AngleAxis(z, {0, 0, 1});
                EXPECT_EQ(bits(Quat::Euler(x, y, z)), bits(composed)) << x << " " << y << " " << z;
            }
}
