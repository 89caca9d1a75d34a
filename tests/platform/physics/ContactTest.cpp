#include "PhysicsFixture.h"

namespace {
constexpr int kSpike = 12;
constexpr int kFlying = 10;

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

// A ball moved by position through a box: one notice to each side when it
// first touches, none while it stays inside, a new one when it comes back.
TEST_F(PhysicsTest, CollisionEnterOncePerContactToBothSides) {
    Node& box = Box({0, 0, 0}, {0.2f, 0.2f, 0.2f}, kSpike);
    Node& ball = Ball({0, 0, -0.5f}, 0.05f);
    auto& boxLog = box.AddComponent<ContactLog>();
    auto& ballLog = ball.AddComponent<ContactLog>();
    Collider* boxCol = box.GetComponent<Collider>();
    Collider* ballCol = ball.GetComponent<Collider>();

    Frames(1);
    for (int i = 0; i < 8; ++i) {  // -0.5 to +0.3, through the box
        ball.localPosition.z += 0.1f;
        Frames(1);
    }
    ASSERT_EQ(ballLog.Collisions(), 1);
    ASSERT_EQ(boxLog.Collisions(), 1);
    const Collision& toBall = ballLog.entries[0].collision;
    const Collision& toBox = boxLog.entries[0].collision;
    EXPECT_EQ(toBall.collider, boxCol);
    EXPECT_EQ(toBall.node, &box);
    EXPECT_EQ(toBall.otherLayer, kSpike);
    EXPECT_EQ(toBox.collider, ballCol);
    EXPECT_EQ(toBox.otherLayer, kFlying);
    ExpectNear(toBall.normal, {0, 0, -1}, 1e-4f);  // from the box towards the ball
    ExpectNear(toBox.normal, {0, 0, 1}, 1e-4f);
    EXPECT_NEAR(toBall.point.z, -0.1f, 1e-4f);
    ExpectNear(toBall.relativeVelocity, {0, 0, 3}, 1e-3f);  // 0.1 per frame at 30 fps
    ExpectNear(toBox.relativeVelocity, {0, 0, -3}, 1e-3f);
    // Frame 5 moves the ball from z -0.2 to -0.1, its front from -0.15 to
    // -0.05: the first motion that reaches the box.
    EXPECT_EQ(ballLog.entries[0].frame, 5);

    ball.localPosition.z = 1;
    Frames(1);
    ball.localPosition.z = 0;
    Frames(2);
    EXPECT_EQ(ballLog.Collisions(), 2);
    EXPECT_EQ(boxLog.Collisions(), 2);
}

// Which pairs meet, and how they are told.
TEST_F(PhysicsTest, WhichPairsMeet) {
    enum Body { None, Driven, Kinematic };
    struct Case {
        const char* name;
        Body a, b;
        bool aTrigger, bTrigger, ignoreLayers, bChildOfA;
        int collisions, triggers;  // notices each side gets
    } cases[] = {
        {"driven ball and static box", Driven, None, false, false, false, false, 1, 0},
        {"kinematic ball and static box", Kinematic, None, false, false, false, false, 1, 0},
        {"two static colliders", None, None, false, false, false, false, 0, 0},
        {"layers that ignore each other", Driven, None, false, false, true, false, 0, 0},
        {"two parts of one body", Driven, None, false, false, false, true, 0, 0},
        {"ball into a static trigger", Driven, None, false, true, false, false, 0, 1},
        {"trigger ball into a static box", Driven, None, true, false, false, false, 0, 1},
        {"trigger without any body", None, None, false, true, false, false, 0, 0},
        {"two driven bodies", Driven, Driven, false, false, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Physics::ResetLayerCollisions();
        Node& a = scene().CreateNode("a");
        a.localPosition = {0, 0, -1};
        a.layer = 3;
        Node& b = c.bChildOfA ? scene().CreateNode("b", &a) : scene().CreateNode("b");
        b.layer = 4;
        if (c.ignoreLayers) Physics::IgnoreLayerCollision(3, 4);
        auto addBody = [](Node& n, Body kind) {
            if (kind == None) return;
            auto& rb = n.AddComponent<Rigidbody>();
            rb.useGravity = false;
            rb.isKinematic = kind == Kinematic;
        };
        addBody(a, c.a);
        addBody(b, c.b);
        a.AddComponent<SphereCollider>().radius = 0.1f;
        a.GetComponent<SphereCollider>()->isTrigger = c.aTrigger;
        auto& bc = b.AddComponent<BoxCollider>();
        bc.size = {0.2f, 0.2f, 0.2f};
        bc.isTrigger = c.bTrigger;
        auto& aLog = a.AddComponent<ContactLog>();
        auto& bLog = b.AddComponent<ContactLog>();
        Frames(1);
        a.localPosition = {0, 0, 0};
        Frames(2);
        EXPECT_EQ(aLog.Collisions(), c.bChildOfA ? 0 : c.collisions);
        EXPECT_EQ(bLog.Collisions(), c.collisions);
        EXPECT_EQ(aLog.Triggers(), c.triggers);
        EXPECT_EQ(bLog.Triggers(), c.triggers);
        if (c.triggers) {
            EXPECT_EQ(aLog.entries[0].other, &bc);
        }
        if (c.ignoreLayers) {
            Physics::IgnoreLayerCollision(3, 4, false);
            EXPECT_FALSE(Physics::GetIgnoreLayerCollision(4, 3));
            Frames(1);
            EXPECT_EQ(aLog.Collisions(), 1);
        }
        Destroy(&a);
        if (!c.bChildOfA) Destroy(&b);
        Frames(1);
        EXPECT_EQ(world().ColliderCount(), 0);
    }
}

// Leaving the world ends a contact: a collider disabled while touching and
// enabled again starts a new one. Notices reach the body's node too when the
// collider sits on a child.
TEST_F(PhysicsTest, ReenabledColliderAndChildCollider) {
    Node& box = Box({0, 0, 0}, {0.2f, 0.2f, 0.2f}, kSpike);
    Node& body = scene().CreateNode("body");
    body.localPosition = {0, 0, -1};
    body.AddComponent<Rigidbody>().useGravity = false;
    Node& part = scene().CreateNode("part", &body);
    part.localPosition = {0, 0.5f, 0};
    auto& col = part.AddComponent<SphereCollider>();
    col.radius = 0.05f;
    auto& bodyLog = body.AddComponent<ContactLog>();
    auto& partLog = part.AddComponent<ContactLog>();
    auto& boxLog = box.AddComponent<ContactLog>();
    Frames(1);
    EXPECT_EQ(col.attachedRigidbody(), body.GetComponent<Rigidbody>());
    body.localPosition = {0, -0.5f, 0};
    Frames(1);
    EXPECT_EQ(partLog.Collisions(), 1);
    EXPECT_EQ(bodyLog.Collisions(), 1);
    EXPECT_EQ(bodyLog.entries[0].collision.otherLayer, kSpike);

    col.SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(world().AreTouching(col, *box.GetComponent<Collider>()));
    col.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(partLog.Collisions(), 2);
    EXPECT_EQ(boxLog.Collisions(), 2);
}

namespace {
// Hides whatever touches it, as a gem or a spike reaction might.
struct HideOther : Component {
    int seen = 0;
    void OnCollisionEnter(const Collision& c) override {
        ++seen;
        c.node->SetActive(false);
    }
    void OnTriggerEnter(Collider& other) override {
        ++seen;
        Destroy(&other.node());
    }
};
}  // namespace

// Hooks may deactivate or destroy the other side; notices for colliders that
// left the world are dropped, the rest still arrive. Two balls entering one
// trigger in the same frame are two notices (the gem itself dedupes).
TEST_F(PhysicsTest, HooksThatRemoveColliders) {
    Node& wall = Box({0, 0, 0}, {1, 1, 0.02f}, kSpike);
    auto& hider = wall.AddComponent<HideOther>();
    Node& b1 = Ball({-0.2f, 0, -0.3f}, 0.03f);
    Node& b2 = Ball({0.2f, 0, -0.3f}, 0.03f);
    auto& log1 = b1.AddComponent<ContactLog>();
    auto& log2 = b2.AddComponent<ContactLog>();
    Frames(1);
    b1.localPosition.z = b2.localPosition.z = 0.3f;  // both pass through in one frame
    Frames(1);
    EXPECT_EQ(hider.seen, 2);
    // Each ball was told before or after the wall hid it; the hidden one
    // hears nothing more.
    EXPECT_LE(log1.Collisions() + log2.Collisions(), 2);
    EXPECT_FALSE(b1.activeInHierarchy());
    EXPECT_FALSE(b2.activeInHierarchy());

    Node& gem = Box({0, 2, 0}, {0.1f, 0.1f, 0.1f});
    gem.GetComponent<BoxCollider>()->isTrigger = true;
    auto& gemLog = gem.AddComponent<ContactLog>();
    auto& gemHider = gem.AddComponent<HideOther>();
    Node& b3 = Ball({-0.3f, 2, 0}, 0.03f);
    Node& b4 = Ball({0.3f, 2, 0}, 0.03f);
    Weak<Node> w3(&b3), w4(&b4);
    Frames(1);
    b3.localPosition.x = 0.3f;
    b4.localPosition.x = -0.3f;
    Frames(1);
    EXPECT_EQ(gemLog.Triggers(), 2);
    EXPECT_EQ(gemHider.seen, 2);
    Frames(1);
    EXPECT_FALSE(w3);
    EXPECT_FALSE(w4);
}
