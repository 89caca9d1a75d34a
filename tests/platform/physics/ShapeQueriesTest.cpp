#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/physics/ShapeMotion.h"
#include "platform/physics/ShapeQueries.h"

namespace {
WorldShape BoxShape(Vec3 center, Vec3 size, Quat rot = {}) {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.center = center;
    s.rotation = rot;
    s.halfExtents = size * 0.5f;
    return s;
}
WorldShape SphereShape(Vec3 center, float r) {
    WorldShape s;
    s.center = center;
    s.radius = r;
    return s;
}
WorldShape CapsuleShape(Vec3 center, float r, float halfSegment, int axis, Quat rot = {}) {
    WorldShape s;
    s.kind = ShapeKind::Capsule;
    s.center = center;
    s.rotation = rot;
    s.radius = r;
    s.halfSegment = halfSegment;
    s.axis = axis;
    return s;
}
void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

// Halfway through a step the shape stands where the turn about its pivot
// (plus any slide along the axis) puts it, not on the chord between.
TEST(ShapeMotion, FollowsTurnAboutPivot) {
    struct Case {
        Vec3 pivot, axis, offset, slide;
        float degrees;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {}, 90},
        {{1, 2, 3}, {0, 0, 1}, {0, 0.4f, 0.1f}, {}, 170},
        {{-2, 0, 1}, Vec3{1, 1, 0}.Normalized(), {0.3f, -0.2f, 0.7f}, {}, 33},
        {{0, 1, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0, 0.2f, 0}, 60},  // turn and slide
        {{0, 0, 0}, {0, 1, 0}, {0.5f, 0, 0}, {0.1f, 0.3f, -0.2f}, 0},  // slide only
    };
    for (const Case& c : cases) {
        Quat start = Quat::Euler(10, 20, 30);
        Quat turn = Quat::AngleAxis(c.degrees, c.axis), half = Quat::AngleAxis(c.degrees / 2, c.axis);
        WorldShape from = BoxShape(c.pivot + c.offset, {1, 0.02f, 0.02f}, start);
        WorldShape to = BoxShape(c.pivot + turn * c.offset + c.slide, {1, 0.02f, 0.02f}, turn * start);
        ShapeMotion m;
        m.Set(from, to);
        WorldShape mid = m.At(0.5f);
        ExpectNear(mid.center, c.pivot + half * c.offset + c.slide * 0.5f, 1e-4f);
        EXPECT_GT(std::fabs(Quat::Dot(mid.rotation, half * start)), 0.99999f);
        ExpectNear(m.At(1).center, to.center, 1e-6f);
    }
}

TEST(ShapeQueries, SweepFindsFirstTouch) {
    const float r = 0.03f;
    const Vec3 c0{0, 0, -0.2f}, c1{0, 0, 0.2f};
    struct Case {
        const char* name;
        WorldShape shape;
        Vec3 offset;  // of the ball's path
        bool hits;
        float t;
        Vec3 normal;
    } cases[] = {
        {"thin box across the path", BoxShape({}, {0.5f, 0.5f, 0.02f}), {}, true, 0.4f, {0, 0, -1}},
        {"thin box beside the path", BoxShape({}, {0.5f, 0.5f, 0.02f}), {0.285f, 0, 0}, false, 0, {}},
        {"grazing the box edge", BoxShape({}, {0.5f, 0.5f, 0.02f}), {0.275f, 0, 0}, true, -1, {}},
        {"thin capsule across", CapsuleShape({}, 0.01f, 0.25f, 0), {}, true, 0.4f, {0, 0, -1}},
        {"sphere ahead", SphereShape({}, 0.05f), {}, true, 0.3f, {0, 0, -1}},
        {"starts inside", BoxShape({0, 0, -0.2f}, {0.1f, 0.1f, 0.1f}), {}, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeMotion m;
        m.Still(c.shape);
        ContactPoint hit;
        ASSERT_EQ(ShapeQueries::SweepSphere(m, 0, 1, c0 + c.offset, c1 + c.offset, r, 0, hit), c.hits);
        if (!c.hits) continue;
        if (c.t >= 0) {
            EXPECT_NEAR(hit.t, c.t, 1e-4f);
        }
        if (c.normal.SqrLength() > 0) ExpectNear(hit.normal, c.normal, 1e-4f);
    }
}

// A still ball is hit by a bar that turns through it between two steps, and
// by a post carried round on an arm, although neither end placement touches.
TEST(ShapeQueries, SweepCatchesMovingShapes) {
    const float r = 0.03f;
    ShapeMotion blade;
    blade.Set(BoxShape({}, {0.8f, 0.02f, 0.02f}, Quat::AngleAxis(60, {0, 0, 1})),
              BoxShape({}, {0.8f, 0.02f, 0.02f}, Quat::AngleAxis(-60, {0, 0, 1})));
    Vec3 ball{0.3f, 0, 0};
    ContactPoint hit;
    EXPECT_FALSE(ShapeQueries::SweepSphere(blade, 0, 0, ball, ball, r, 0, hit));
    EXPECT_FALSE(ShapeQueries::SweepSphere(blade, 1, 1, ball, ball, r, 0, hit));
    ASSERT_TRUE(ShapeQueries::SweepSphere(blade, 0, 1, ball, ball, r, 0, hit));
    EXPECT_GT(hit.t, 0.3f);
    EXPECT_LT(hit.t, 0.5f);
    EXPECT_LT(hit.normal.y, -0.9f);  // the blade came down onto it: the push is downwards

    ShapeMotion arm;
    Quat quarter = Quat::AngleAxis(90, {0, 1, 0});
    arm.Set(BoxShape({0.5f, 0, 0}, {0.02f, 0.1f, 0.02f}), BoxShape(quarter * Vec3{0.5f, 0, 0}, {0.02f, 0.1f, 0.02f}, quarter));
    Vec3 onArc = Quat::AngleAxis(45, {0, 1, 0}) * Vec3{0.5f, 0, 0};
    EXPECT_TRUE(ShapeQueries::SweepSphere(arm, 0, 1, onArc, onArc, r, 0, hit));
    Vec3 onChord = onArc * std::cos(0.785398f);
    EXPECT_FALSE(ShapeQueries::SweepSphere(arm, 0, 1, onChord, onChord, r, 0, hit));
}

TEST(ShapeQueries, OverlapOfBoxesAndCapsules) {
    Quat tilt = Quat::AngleAxis(45, {0, 0, 1});
    struct Case {
        const char* name;
        WorldShape a, b;
        bool touch;
        Vec3 normal;  // from b to a, when checked
    } cases[] = {
        {"boxes stacked", BoxShape({0, 0.95f, 0}, {1, 1, 1}), BoxShape({}, {1, 1, 1}), true, {0, 1, 0}},
        {"boxes apart", BoxShape({0, 1.05f, 0}, {1, 1, 1}), BoxShape({}, {1, 1, 1}), false, {}},
        // A diamond's corner reaches 0.707 from its centre.
        {"diamond corner in", BoxShape({1.2f, 0, 0}, {1, 1, 1}, tilt), BoxShape({}, {1, 1, 1}), true, {1, 0, 0}},
        {"diamond corner out", BoxShape({1.25f, 0, 0}, {1, 1, 1}, tilt), BoxShape({}, {1, 1, 1}), false, {}},
        {"capsules crossing", CapsuleShape({0, 0.05f, 0}, 0.03f, 0.5f, 0), CapsuleShape({}, 0.03f, 0.5f, 2), true,
         {0, 1, 0}},
        {"capsules apart", CapsuleShape({0, 0.07f, 0}, 0.03f, 0.5f, 0), CapsuleShape({}, 0.03f, 0.5f, 2), false, {}},
        {"capsule on box", CapsuleShape({0.2f, 0.52f, 0}, 0.03f, 0.3f, 0), BoxShape({}, {1, 1, 1}), true, {0, 1, 0}},
        {"capsule over box", CapsuleShape({0.2f, 0.54f, 0}, 0.03f, 0.3f, 0), BoxShape({}, {1, 1, 1}), false, {}},
        {"box under capsule", BoxShape({}, {1, 1, 1}), CapsuleShape({0.2f, 0.52f, 0}, 0.03f, 0.3f, 0), true,
         {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactPoint hit;
        ASSERT_EQ(ShapeQueries::Overlap(c.a, c.b, 0, hit), c.touch);
        if (c.touch) ExpectNear(hit.normal, c.normal, 1e-3f);
    }
}

// The squared-distance limit decides a touch exactly as the distance does:
// the limit itself touches and the next float above it does not, for
// reaches from zero and the subnormals up to where the square overflows;
// anything that is not a finite reach of at least zero has no limit.
TEST(ShapeQueries, SqrReachLimitDecidesLikeTheDistance) {
    const float inf = std::numeric_limits<float>::infinity();
    auto touches = [](float sqrDistance, float reach) { return std::sqrt(sqrDistance) - reach <= 0; };
    for (float reach : {0.0f, std::numeric_limits<float>::denorm_min(), 1e-30f, 1e-3f, 0.05f, 0.0625f, 0.3f, 1.0f,
                        3.0f, 123.456f, 1e19f, 2e19f, std::numeric_limits<float>::max()}) {
        SCOPED_TRACE(reach);
        const float limit = ShapeQueries::SqrReachLimit(reach);
        ASSERT_GE(limit, 0.0f);
        EXPECT_TRUE(touches(limit, reach));
        EXPECT_FALSE(touches(std::nextafter(limit, inf), reach));
        // Every float a few steps either side agrees with the limit.
        float below = limit, above = limit;
        for (int i = 0; i < 64; ++i) {
            below = std::nextafter(below, 0.0f);
            above = std::nextafter(above, inf);
            EXPECT_EQ(touches(below, reach), below <= limit);
            EXPECT_EQ(touches(above, reach), above <= limit);
        }
    }
    for (float reach : {-0.1f, inf, -inf, std::nanf("")}) EXPECT_EQ(ShapeQueries::SqrReachLimit(reach), -1.0f);
}

// A turned box's bounds are the ones its rotated axes give, to the bit, for
// rotations with zero components, unnormalised ones and huge ones alike.
TEST(WorldShape, TurnedBoxBoundsMatchItsRotatedAxes) {
    const Quat rotations[] = {
        {},
        Quat::AngleAxis(90, {1, 0, 0}),
        Quat::AngleAxis(-90, {0, 1, 0}),
        Quat::AngleAxis(180, {0, 0, 1}),
        Quat::AngleAxis(37, Vec3{1, -2, 0.5f}.Normalized()),
        {-0.0f, 0.6f, -0.0f, -0.8f},
        {0.3f, -0.4f, 1.2f, 2.0f},  // not unit length
        {3e18f, 1, 0, 1},           // beyond the short form's range
        {std::numeric_limits<float>::infinity(), 0, 0, 1},
    };
    const Vec3 halfExtents{0.5f, 2.0f, 0.125f};
    for (const Quat& q : rotations) {
        SCOPED_TRACE(testing::Message() << q.x << " " << q.y << " " << q.z << " " << q.w);
        WorldShape box = BoxShape({1, -2, 3}, halfExtents * 2.0f, q);
        const Vec3 ax = q * Vec3{1, 0, 0}, ay = q * Vec3{0, 1, 0}, az = q * Vec3{0, 0, 1};
        Vec3 extent;
        for (int i = 0; i < 3; ++i)
            extent[i] = std::fabs(ax[i]) * halfExtents.x + std::fabs(ay[i]) * halfExtents.y +
                        std::fabs(az[i]) * halfExtents.z;
        const Vec3 wantLo = box.center - extent, wantHi = box.center + extent;
        Vec3 lo, hi;
        box.Bounds(lo, hi);
        EXPECT_EQ(std::memcmp(&lo, &wantLo, sizeof(Vec3)), 0);
        EXPECT_EQ(std::memcmp(&hi, &wantHi, sizeof(Vec3)), 0);
    }
}

// Taking a point into a shape's frame gives the inverse rotation of its
// offset to the bit, however the rotation and the point are made.
TEST(WorldShape, ToLocalIsTheInverseRotationOfTheOffset) {
    const Quat rotations[] = {
        {},
        Quat::AngleAxis(37, Vec3{1, -2, 0.5f}.Normalized()),
        {-0.0f, 0.6f, -0.0f, -0.8f},
        {0.3f, -0.4f, 1.2f, 2.0f},  // not unit length
    };
    const Vec3 points[] = {{0, 0, 0}, {1, -2, 3}, {-0.0f, 1e-30f, 4e6f}, {1e-3f, -7.5f, 0.25f}};
    for (const Quat& q : rotations)
        for (const Vec3& p : points) {
            const WorldShape box = BoxShape({0.5f, -1.25f, 3}, {1, 1, 1}, q);
            const Vec3 want = q.Inverse() * (p - box.center), got = box.ToLocal(p);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof(Vec3)), 0) << q.x << " " << q.y << " " << q.z << " " << q.w;
        }
}
