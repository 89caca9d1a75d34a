/*
 * Checks how tweens move and turn nodes over time. The tests start a tween, step the engine at 60
 * frames a second and judge either the pose at chosen moments or the whole track of positions, one
 * for each frame. Ends are mostly compared exactly, since a finished path, punch or shake must
 * leave no rounding error behind, while the motion on the way is held to bounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {
struct TweenMotionTest : ::testing::Test {
    EngineFixture f;
    // Declared after f, because the scene must exist before the node is created.
    Node& node = f.scene().CreateNode("n");

    // Local positions after each of `frames` frames.
    std::vector<Vec3> Track(int frames) {
        std::vector<Vec3> out;
        for (int i = 0; i < frames; ++i) {
            f.Frames(1);
            out.push_back(node.localPosition);
        }
        return out;
    }
};

float AngleBetween(Quat a, Quat b) { return Quat::Angle(a, b); }
}  // namespace

TEST_F(TweenMotionTest, RotateGoesTheShortWayRotateAddKeepsFullTurns) {
    node.SetLocalEulerAngles({0, 0, -7});
    Tweens::LocalRotate(node, {0, 0, -97}, 1).SetEase(Ease::Linear);
    f.Frames(30);
    // From -7 to -97 is a turn of -90, so halfway is -52. Angles read back from 0 up to 360, which
    // makes it 308, and the end 263.
    EXPECT_NEAR(node.LocalEulerAngles().z, 360 - 52, 0.05f);  // through -52, not the long way
    f.Frames(30);
    EXPECT_NEAR(node.LocalEulerAngles().z, 263, 0.05f);

    Node& coin = f.scene().CreateNode("coin");
    coin.SetLocalEulerAngles({0, 30, 0});
    const Quat start = coin.localRotation;
    // Two full turns end where they began, so a tween that only blended between start and end
    // rotation would not move at all. At 360 degrees a second, 30 frames add 180 to the starting
    // 30.
    Tweens::RotateAdd(coin, {0, 720, 0}, 2).SetEase(Ease::Linear);
    f.Frames(30);  // a quarter: half a turn
    EXPECT_NEAR(coin.LocalEulerAngles().y, 210, 0.05f);
    f.Frames(30);  // a full turn
    EXPECT_LT(AngleBetween(coin.localRotation, start), 0.1f);
    f.Frames(60);
    EXPECT_LT(AngleBetween(coin.localRotation, start), 0.01f);

    // Added about the node's own axis: a tilted body flips about its local z.
    Node& body = f.scene().CreateNode("body");
    body.SetLocalEulerAngles({0, 90, 0});
    Tweens::RotateAdd(body, {0, 0, -180}, 0.5f).SetEase(Ease::InOutElastic);
    f.Frames(30);
    // The added turn stands on the right of the product, which applies it in the body's own axes.
    const Quat expected = Quat::Euler(0, 90, 0) * Quat::Euler(0, 0, -180);
    EXPECT_LT(AngleBetween(body.localRotation, expected), 0.01f);
}

TEST_F(TweenMotionTest, PathPassesEveryWaypointAtEvenSpeedAndEndsOnTheLast) {
    node.localPosition = {0, 0, 0};
    const std::vector<Vec3> waypoints = {{1, 1, 0}, {2, 0, 1}, {3, 2, 2}};
    Tweens::Path(node, waypoints, 1.5f).SetEase(Ease::Linear);
    std::vector<Vec3> track = Track(90);
    // 90 frames are the full 1.5 s; the last one must write the waypoint itself.
    EXPECT_EQ(track.back(), waypoints.back());
    EXPECT_FALSE(Tweens::IsTweening(node));
    for (const Vec3& w : waypoints) {
        float nearest = 1e9f;
        for (const Vec3& p : track) nearest = std::min(nearest, Vec3::Distance(p, w));
        EXPECT_LT(nearest, 0.03f);
    }
    // Constant speed: frame steps agree to a few per cent.
    float lo = 1e9f, hi = 0;
    for (size_t i = 1; i < track.size(); ++i) {
        float step = Vec3::Distance(track[i], track[i - 1]);
        lo = std::min(lo, step);
        hi = std::max(hi, step);
    }
    EXPECT_LT(hi / lo, 1.15f);
}

TEST_F(TweenMotionTest, PunchSwingsBothWaysAndReturnsToRest) {
    node.localPosition = {100, 20, 0};
    Tweens::PunchPosition(node, {8, 0, 0}, 1, 4, 1);
    std::vector<Vec3> track = Track(60);
    float lo = 1e9f, hi = -1e9f;
    for (const Vec3& p : track) {
        lo = std::min(lo, p.x - 100);
        hi = std::max(hi, p.x - 100);
        EXPECT_EQ(p.y, 20);
    }
    EXPECT_NEAR(hi, 8, 0.1f);
    // The swing to the other side has to pass half the strength.
    EXPECT_LT(lo, -4);
    EXPECT_EQ(track.back(), Vec3(100, 20, 0));
}

TEST_F(TweenMotionTest, ShakeStaysWithinStrengthFadesAndEndsAtRest) {
    node.localPosition = {0, -700, 0};
    Tweens::ShakePosition(node, 4, 7, 15, 90, false, true).SetDelay(0.3f);
    std::vector<Vec3> track = Track(258);  // 0.3 s delay + 4 s
    float early = 0;
    for (size_t i = 0; i < track.size(); ++i) {
        Vec3 o = track[i] - Vec3(0, -700, 0);
        // The limit holds for each axis, not for the length, which could reach 7 * sqrt(3), about
        // 12.1.
        EXPECT_LE(std::max({std::fabs(o.x), std::fabs(o.y), std::fabs(o.z)}), 7.001f);
        // The delay lasts 18 frames; stopping at 17 leaves one frame of margin.
        if (i < 17) {
            EXPECT_EQ(o, Vec3::Zero());  // still in its delay
        }
        // 18 frames of delay and 60 of shaking: the first second.
        if (i < 78) early = std::max(early, o.Length());
    }
    EXPECT_GT(early, 4);
    EXPECT_EQ(track.back(), Vec3(0, -700, 0));

    // The last half second shakes far less than the first second.
    float tail = 0;
    // Starts 30 frames before the end and leaves out the last frame, which is at rest.
    for (size_t i = 228; i + 1 < track.size(); ++i) tail = std::max(tail, (track[i] - Vec3(0, -700, 0)).Length());
    EXPECT_LT(tail, early * 0.25f);

    // Snapped shakes write whole numbers.
    Node& ui = f.scene().CreateNode("ui");
    Tweens::ShakePosition(ui, 1, 20, 10, 90, true);
    // A third of the way in, so the node is still shaking.
    f.Frames(20);
    EXPECT_EQ(ui.localPosition.x, std::round(ui.localPosition.x));
    EXPECT_EQ(ui.localPosition.y, std::round(ui.localPosition.y));
}

// The same seed shakes the same way.
TEST(TweenShakeSeed, SameSeedSameShake) {
    std::vector<Vec3> runs[2];
    for (auto& run : runs) {
        // Each run gets a new engine, so the second does not carry on from the random state the
        // first one left.
        EngineFixture f;
        Node& n = f.scene().CreateNode("n");
        Tweens::ShakePosition(n, 1, 1);
        for (int i = 0; i < 30; ++i) {
            f.Frames(1);
            run.push_back(n.localPosition);
        }
    }
    EXPECT_EQ(runs[0], runs[1]);
}
