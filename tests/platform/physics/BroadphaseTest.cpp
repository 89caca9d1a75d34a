// Which candidate pairs the sweep keeps when many colliders overlap: a clump
// of balls on a layer that ignores itself, static boxes among them, and a
// ball on a layer outside the collision matrix (which meets every layer).
#include <cmath>

#include "PhysicsFixture.h"

TEST_F(PhysicsTest, CrowdedSweepKeepsExactlyThePairsThatMeet) {
    constexpr int kFlying = 10, kWall = 3, kOutside = 40;
    Physics::IgnoreLayerCollision(kFlying, kFlying);
    Physics::IgnoreLayerCollision(kFlying, 5);
    std::vector<Node*> clump;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 12; ++i) {
        clump.push_back(&Ball({0.01f * float(i), 0, -1}, 0.1f, false, kFlying));
        logs.push_back(&clump.back()->AddComponent<ContactLog>());
    }
    Node& wall = Box({0, 0, 0}, {1, 1, 0.1f}, kWall);
    Node& ignoredWall = Box({0, 0, 0.02f}, {1, 1, 0.1f}, 5);
    Node& otherWall = Box({0, 0, 0.04f}, {1, 1, 0.1f}, kWall);  // static: never meets the walls above
    Node& outsider = Ball({0, 0, -1}, 0.1f, false, kOutside);
    auto& outsiderLog = outsider.AddComponent<ContactLog>();
    Frames(1);
    // The outsider sits in the clump from the start: one notice per ball.
    EXPECT_EQ(outsiderLog.Collisions(), 12);
    for (Node* b : clump) b->localPosition.z = 0;
    Frames(1);
    for (size_t i = 0; i < clump.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logs[i]->Count(wall.GetComponent<Collider>(), false), 1);
        EXPECT_EQ(logs[i]->Count(otherWall.GetComponent<Collider>(), false), 1);
        EXPECT_EQ(logs[i]->Count(ignoredWall.GetComponent<Collider>(), false), 0);
        EXPECT_EQ(logs[i]->Count(outsider.GetComponent<Collider>(), false), 1);
        EXPECT_EQ(logs[i]->Collisions(), 3);  // no ball of the clump meets another
    }
    EXPECT_EQ(otherWall.GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

// A collider at a NaN position cannot be sorted; the sweep then tests every
// pair in order and must still leave out the layers that ignore each other.
TEST_F(PhysicsTest, SweepWithANaNBoundStillFiltersLayers) {
    constexpr int kFlying = 10, kIgnored = 5;
    Physics::IgnoreLayerCollision(kFlying, kIgnored);
    Box({std::nanf(""), 0, 0}, {1, 1, 1}, 0);
    Node& ball = Ball({0, 0, -1}, 0.1f, false, kFlying);
    auto& log = ball.AddComponent<ContactLog>();
    Node& wall = Box({0, 0, 0}, {1, 1, 0.1f}, 0);
    Node& ignoredWall = Box({0, 0, 0.02f}, {1, 1, 0.1f}, kIgnored);
    Frames(1);
    ball.localPosition.z = 0;
    Frames(1);
    EXPECT_EQ(log.Count(wall.GetComponent<Collider>(), false), 1);
    EXPECT_EQ(log.Count(ignoredWall.GetComponent<Collider>(), false), 0);
}
