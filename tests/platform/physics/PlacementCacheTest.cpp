// The world reuses a static collider's placement while its node chain is
// unchanged; any change anywhere in the chain must still reach the shape.
#include <functional>
#include <string>

#include "PhysicsFixture.h"

namespace {
// A box on a child of a child: grand -> mid -> box.
struct Chain {
    Node* grand;
    Node* mid;
    Node* box;
    BoxCollider* collider;
};
}  // namespace

class PlacementCacheTest : public PhysicsTest {
protected:
    Chain MakeChain() {
        Chain c;
        c.grand = &scene().CreateNode("grand");
        c.mid = &scene().CreateNode("mid");
        c.mid->SetParent(c.grand, false);
        c.box = &Box({0, 0, 0}, {0.2f, 0.2f, 0.2f});
        c.box->SetParent(c.mid, false);
        c.collider = c.box->GetComponent<BoxCollider>();
        return c;
    }
};

// An ancestor's move is seen, and swept from the box's previous place: a
// jump straight through a still ball in one frame is a contact.
TEST_F(PlacementCacheTest, AncestorMoveIsSweptFromThePreviousPlace) {
    Chain c = MakeChain();
    c.grand->localPosition = {-2, 0, 0};
    Node& ball = Ball({0, 0, 0}, 0.1f);
    auto& log = ball.AddComponent<ContactLog>();
    Frames(3);  // placements cached, nothing touches
    EXPECT_EQ(log.Collisions(), 0);
    c.grand->localPosition = {2, 0, 0};
    Frames(1);
    EXPECT_EQ(log.Count(c.collider, false), 1);
}

// Each change to the chain moves the box onto a ball placed at (1, 0, 0).
TEST_F(PlacementCacheTest, EveryChainChangeReachesTheShape) {
    struct Case {
        const char* name;
        std::function<void(Chain&, Node& other)> change;
    };
    const Case cases[] = {
        {"grand position", [](Chain& c, Node&) { c.grand->localPosition.x = 1; }},
        {"mid position", [](Chain& c, Node&) { c.mid->localPosition.x = 1; }},
        {"own position", [](Chain& c, Node&) { c.box->localPosition.x = 1; }},
        {"grand rotation",
         [](Chain& c, Node&) {
             c.mid->localPosition = {0, 0, 1};
             c.grand->localRotation = Quat::Euler(0, 90, 0);  // z forward turns to x
         }},
        {"mid scale",
         [](Chain& c, Node&) {
             c.box->localPosition = {0.25f, 0, 0};
             c.mid->localScale = {4, 1, 1};
         }},
        {"collider centre", [](Chain& c, Node&) { c.collider->center = {1, 0, 0}; }},
        {"new parent", [](Chain& c, Node& other) { c.box->SetParent(&other, false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine->scenes().LoadSceneNow(0);
        Chain c = MakeChain();
        // Placements are read, but the parent setup is only used after the change.
        Node& other = scene().CreateNode("other");
        other.localPosition = {1, 0, 0};
        // A ball resting where the box ends up, entered only by a real move.
        Node& ball = Ball({1, 0, 0}, 0.05f);
        Collider& ballCol = *ball.GetComponent<Collider>();
        Frames(3);
        ASSERT_FALSE(world().AreTouching(*c.collider, ballCol));
        k.change(c, other);
        Frames(1);
        EXPECT_TRUE(world().AreTouching(*c.collider, ballCol));
    }
}

// A root node moved by position alone reuses its centre's offset; a change
// of its rotation, scale or collider centre after such moves must still
// reach the shape. The box ends up on a ball at (1, 0, 0) only by the change.
TEST_F(PlacementCacheTest, RootNodeChangesAfterPositionMovesReachTheShape) {
    struct Case {
        const char* name;
        Vec3 center;  // the collider's centre before the change
        std::function<void(Node& box, Collider& collider)> change;
    };
    const Case cases[] = {
        {"own position", {0, 0, 0}, [](Node& b, Collider&) { b.localPosition = {1, 0, 0}; }},
        {"own rotation", {0, 0, 1}, [](Node& b, Collider&) { b.localRotation = Quat::Euler(0, 90, 0); }},
        {"own scale", {0.25f, 0, 0}, [](Node& b, Collider&) { b.localScale = {4, 1, 1}; }},
        {"collider centre", {0, 0, -1}, [](Node&, Collider& c) { c.center = {1, 0, 0}; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine->scenes().LoadSceneNow(0);
        Node& box = Box({0, 0, -3}, {0.2f, 0.2f, 0.2f});
        Collider& collider = *box.GetComponent<BoxCollider>();
        collider.center = k.center;
        Node& ball = Ball({1, 0, 0}, 0.05f);
        Collider& ballCol = *ball.GetComponent<Collider>();
        // Moves by position only, ending at the origin.
        for (float z : {-2.0f, -1.0f, 0.0f}) {
            box.localPosition = {0, 0, z};
            Frames(1);
        }
        ASSERT_FALSE(world().AreTouching(collider, ballCol));
        k.change(box, collider);
        Frames(1);
        EXPECT_TRUE(world().AreTouching(collider, ballCol));
    }
}

// A ball moved by position alone keeps its placed radius; a change of its
// radius or its scale after such moves must still reach the shape. The ball
// ends up 0.3 from a box's face and touches it only by the change.
TEST_F(PlacementCacheTest, RootSphereSizeChangesAfterPositionMovesReachTheShape) {
    struct Case {
        const char* name;
        std::function<void(Node& ball, SphereCollider& collider)> change;
    };
    const Case cases[] = {
        {"radius", [](Node&, SphereCollider& c) { c.radius = 0.4f; }},
        {"scale", [](Node& b, SphereCollider&) { b.localScale = {1, 5, 1}; }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine->scenes().LoadSceneNow(0);
        Node& box = Box({0, 0, 0}, {0.2f, 0.2f, 0.2f});
        Collider& boxCol = *box.GetComponent<BoxCollider>();
        Node& ball = Ball({0, 0, -3}, 0.1f);
        auto& ballCol = *ball.GetComponent<SphereCollider>();
        for (float z : {-2.0f, -1.0f, -0.4f}) {
            ball.localPosition = {0, 0, z};
            Frames(1);
        }
        ASSERT_FALSE(world().AreTouching(boxCol, ballCol));
        k.change(ball, ballCol);
        Frames(1);
        EXPECT_TRUE(world().AreTouching(boxCol, ballCol));
    }
}

// A shape's dimensions are reused while its collider's fields and lossy
// scale keep their bits; game code writing a field directly on a collider
// that has stood still (on a root node or deep in a chain) must still reach
// the shape. Each change makes the shape at the origin reach a ball at
// (1, 0, 0).
TEST_F(PlacementCacheTest, EveryDimensionFieldChangeReachesTheShape) {
    struct Case {
        const char* name;
        std::function<Collider&(Node&)> add;
        std::function<void(Collider&)> change;
    };
    const Case cases[] = {
        {"box size", [](Node& n) -> Collider& { return n.AddComponent<BoxCollider>(); },
         [](Collider& c) { static_cast<BoxCollider&>(c).size.x = 2.2f; }},
        {"sphere radius",
         [](Node& n) -> Collider& {
             auto& s = n.AddComponent<SphereCollider>();
             s.radius = 0.2f;
             return s;
         },
         [](Collider& c) { static_cast<SphereCollider&>(c).radius = 0.98f; }},
        {"capsule radius",
         [](Node& n) -> Collider& {
             auto& s = n.AddComponent<CapsuleCollider>();
             s.radius = 0.2f;
             return s;
         },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).radius = 0.98f; }},
        {"capsule height",
         [](Node& n) -> Collider& {
             auto& s = n.AddComponent<CapsuleCollider>();
             s.radius = 0.1f;
             s.height = 0.4f;
             s.direction = 0;
             return s;
         },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).height = 2.1f; }},
        {"capsule direction",
         [](Node& n) -> Collider& {
             auto& s = n.AddComponent<CapsuleCollider>();
             s.radius = 0.1f;
             s.height = 2.1f;
             return s;
         },
         [](Collider& c) { static_cast<CapsuleCollider&>(c).direction = 0; }},
    };
    for (bool onChild : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (onChild ? " on a child" : " on a root"));
            engine->scenes().LoadSceneNow(0);
            Node& shapeNode = scene().CreateNode("shape");
            if (onChild) shapeNode.SetParent(&scene().CreateNode("parent"), false);
            Collider& collider = k.add(shapeNode);
            Node& ball = Ball({1, 0, 0}, 0.05f);
            Collider& ballCol = *ball.GetComponent<Collider>();
            Frames(3);
            ASSERT_FALSE(world().AreTouching(collider, ballCol));
            k.change(collider);
            Frames(1);
            EXPECT_TRUE(world().AreTouching(collider, ballCol));
        }
    }
}

// A collider standing still skips its placement, but not its trigger flag
// and layer, which game code may write at any frame: a ball then entering
// it hears what the new values say.
TEST_F(PlacementCacheTest, StillCollidersTriggerAndLayerChangesAreSeen) {
    struct Case {
        const char* name;
        std::function<void(Node& box, Collider& collider)> change;
        int collisions, triggers;
    };
    const int kIgnored = 20;
    Physics::IgnoreLayerCollision(kIgnored, 10);
    const Case cases[] = {
        {"unchanged", [](Node&, Collider&) {}, 1, 0},
        {"trigger", [](Node&, Collider& c) { c.isTrigger = true; }, 0, 1},
        {"layer", [&](Node& b, Collider&) { b.layer = kIgnored; }, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        engine->scenes().LoadSceneNow(0);
        Node& box = Box({0, 0, 0}, {0.2f, 0.2f, 0.2f});
        Collider& collider = *box.GetComponent<BoxCollider>();
        Node& ball = Ball({1, 0, 0}, 0.05f);
        auto& log = ball.AddComponent<ContactLog>();
        Frames(3);
        k.change(box, collider);
        Frames(1);
        ball.localPosition = {0, 0, 0};
        Frames(1);
        EXPECT_EQ(log.Count(&collider, false), k.collisions);
        EXPECT_EQ(log.Count(&collider, true), k.triggers);
    }
    Physics::IgnoreLayerCollision(kIgnored, 10, false);
}
