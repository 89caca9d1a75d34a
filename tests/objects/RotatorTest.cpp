#include <cmath>

#include "ObjectsFixture.h"
#include "objects/Rotator.h"
#include "objects/Rotator1.h"
#include "objects/SinRotator.h"

namespace {
using RT = Rotator::RotationType;

// Angle added to the start orientation (degrees, clockwise side) at whole
// seconds with speed 90 degrees of phase per second, for each program.
struct ProgramRow {
    RT type;
    const char* name;
    float at[5];  // t = 1, 2, 3, 4, 5 s
};

// sin(45 deg) for the half-second check of the balance programs.
constexpr float kS45 = 0.70710678f;

const ProgramRow kPrograms[] = {
    {RT::Infinite, "Infinite", {90, 180, 270, 360, 450}},
    {RT::Balance90, "Balance90", {90, 0, -90, 0, 90}},
    {RT::Balance180, "Balance180", {180, 0, -180, 0, 180}},
    {RT::Balance360, "Balance360", {360, 0, -360, 0, 360}},
    {RT::Cycle90, "Cycle90", {90, 135, 180, 225, 270}},
    {RT::Cycle90_180, "Cycle90_180", {90, 180, 270, 315, 360}},
    {RT::Cycle120, "Cycle120", {180, 240, 300, 360, 420}},
    {RT::Cycle180, "Cycle180", {180, 270, 360, 450, 540}},
    {RT::Cycle180_360, "Cycle180_360", {180, 360, 540, 630, 720}},
    {RT::Cycle360, "Cycle360", {360, 540, 720, 900, 1080}},
};

struct RotatorTest : ObjectsTest {
    Rotator& Make(RT type, Rotator::RotationSide side, Rotator::RotationAxe axe, Vec3 authored = {}) {
        Node& n = MakeNode("bar");
        n.localRotation = Quat::Euler(authored);
        auto& r = n.AddComponent<Rotator>();
        r.rotationType = type;
        r.rotationSide = side;
        r.rotationAxe = axe;
        r.speed = 90;
        return r;
    }
    // The written angle on the rotator's axis, relative to its start.
    static float Turned(const Rotator& r) {
        const int axis = int(r.rotationAxe);
        return r.newVector[axis] - r.startPos[axis];
    }
};
}  // namespace

TEST_F(RotatorTest, EveryProgramFollowsItsLawAndTheOtherSideMirrorsIt) {
    std::vector<Rotator*> cw, ccw;
    for (const ProgramRow& row : kPrograms) {
        cw.push_back(&Make(row.type, Rotator::RotationSide::Clockwise, Rotator::RotationAxe::Z));
        ccw.push_back(&Make(row.type, Rotator::RotationSide::UnClockwise, Rotator::RotationAxe::Z));
    }
    f.Frames(30);
    // Half a second: the balance programs are at sin 45 of their amplitude.
    EXPECT_NEAR(Turned(*cw[1]), 90 * kS45, 0.01f);
    EXPECT_NEAR(Turned(*cw[3]), 360 * kS45, 0.01f);
    f.Frames(30);
    for (int second = 1; second <= 5; ++second) {
        if (second > 1) f.Frames(60);
        for (size_t i = 0; i < std::size(kPrograms); ++i) {
            SCOPED_TRACE(testing::Message() << kPrograms[i].name << " at " << second << " s");
            const float expected = kPrograms[i].at[second - 1];
            EXPECT_NEAR(Turned(*cw[i]), expected, 0.2f);
            EXPECT_NEAR(Turned(*ccw[i]), -expected, 0.2f);
            EXPECT_LT(AngleBetween(cw[i]->node().Rotation(), Quat::Euler(cw[i]->newVector)), 0.01f);
        }
    }
}

TEST_F(RotatorTest, Cycle120ShowsItsFirstStepOnTheFirstFrame) {
    Rotator& r = Make(RT::Cycle120, Rotator::RotationSide::Clockwise, Rotator::RotationAxe::Z);
    f.Frames(1);
    EXPECT_NEAR(Turned(r), 120, 0.05f);  // phase 91.5: sine 0.9997
    EXPECT_EQ(r.step, 2);  // switched to the falling half on that frame
}

TEST_F(RotatorTest, DelayKeepsTheAuthoredPoseThenStartsFromPhaseZero) {
    const Vec3 authored{0, 0, 30};
    Rotator& r = Make(RT::Balance90, Rotator::RotationSide::Clockwise, Rotator::RotationAxe::Z, authored);
    r.delay = 2;
    f.Frames(120);
    EXPECT_LT(AngleBetween(r.node().Rotation(), Quat::Euler(authored)), 1e-3f);
    f.Frames(31);  // the delay ends on frame 120 or 121; 30 frames of motion
    EXPECT_NEAR(r.rotAdd, 45, 1.6f);
    EXPECT_NEAR(Turned(r), 90 * std::sin(r.rotAdd * 0.017453292f), 1e-3f);
}

TEST_F(RotatorTest, YAxisKeepsTheAuthoredXAndZ) {
    Rotator& r = Make(RT::Infinite, Rotator::RotationSide::Clockwise, Rotator::RotationAxe::Y, {20, 0, 30});
    f.Frames(50);  // 75 degrees
    const Vec3 e = r.node().EulerAngles();
    EXPECT_NEAR(e.x, 20, 1e-3f);
    EXPECT_NEAR(e.y, 75, 1e-3f);
    EXPECT_NEAR(e.z, 30, 1e-3f);
}

TEST_F(RotatorTest, APhaseStepOverTheSwitchBandSwingsBackInsteadOfStepping) {
    // 12 degrees of phase per frame lands on 84 and 96, both outside the
    // band where the sine is at least 0.998: the cycle never steps on.
    Rotator& fast = Make(RT::Cycle90, Rotator::RotationSide::Clockwise, Rotator::RotationAxe::Z);
    fast.speed = 720;
    f.Frames(15);  // phase 180
    EXPECT_EQ(fast.step, 1);
    EXPECT_NEAR(Turned(fast), 0, 0.01f);
}

using WobbleTest = ObjectsTest;

TEST_F(WobbleTest, SinRotatorWobblesAboutYAndKeepsXAndZ) {
    Node& n = MakeNode("wobble");
    auto& w = n.AddComponent<SinRotator>();
    w.rot = {10, 0, 5};
    f.Frames(18);  // 0.3 s: phase 1.5 rad
    EXPECT_NEAR(w.rot.y, 10 * std::sin(1.5f), 1e-4f);
    const Vec3 e = n.EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3f);
    EXPECT_NEAR(e.z, 5, 1e-3f);
    EXPECT_NEAR(e.y, 10 * std::sin(1.5f), 1e-3f);
}

TEST_F(WobbleTest, Rotator1SitsOnItsArcAndAimsAtTheApex) {
    Node& p1 = MakeNode("p1", nullptr, {-0.5f, 0, 3});
    Node& p3 = MakeNode("p3", nullptr, {0.5f, 0, 3});
    Node& p2 = MakeNode("p2");
    auto& r = MakeNode("arc").AddComponent<Rotator1>();
    r.p1 = &p1;
    r.p2 = &p2;
    r.p3 = &p3;
    r.angle = 90;
    f.Frames(1);
    // Width 0.2: the arc's centre is at height 0.7, depth 3.
    const Vec3 p = p2.Position();
    EXPECT_NEAR(p.x, 0.2f, 1e-5f);
    EXPECT_NEAR(p.y, 0.7f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
    // Apex at height 0.8 x 1 above x = 0.
    const float expected = std::atan2(0.8f - 0.7f, 0.0f - 0.2f) * 57.29578f - 90;
    EXPECT_LT(AngleBetween(p2.Rotation(), Quat::Euler(0, 0, expected)), 0.01f);
}
