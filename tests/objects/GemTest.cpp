#include <cmath>

#include "ObjectsFixture.h"
#include "core/settings/Layers.h"
#include "objects/FlyingReward.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"

namespace {
// Stands in for a ball: flying or resting.
struct BallProbe : Component {
    bool flying = true;
};

struct GemTest : ObjectsTest {
    int gems = 0;
    void SetUp() override {
        ObjectsTest::SetUp();
        LevelObjectHooks::addGems = [this](int n) { gems += n; };
        LevelObjectHooks::isBallInFly = [](Collider& c) {
            Rigidbody* rb = c.attachedRigidbody();
            auto* probe = rb ? rb->node().GetComponent<BallProbe>() : nullptr;
            return probe && probe->flying;
        };
    }
    Node& Ball(Vec3 at, bool flying) {
        Node& n = MakeNode("ball");
        n.localPosition = at;
        n.layer = Layers::BallInFly;
        auto& rb = n.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.isKinematic = true;
        n.AddComponent<SphereCollider>().radius = 0.03f;
        n.AddComponent<BallProbe>().flying = flying;
        return n;
    }
};
}  // namespace

TEST_F(GemTest, TwoBallsInOneFrameCollectOneGem) {
    Node& gem = f.scene().Instantiate(ObjectTemplates::GemTemplate(), Vec3{0, 1, 0}, Quat::Identity());
    Weak<Node> gemHandle(&gem);
    auto* reward = gem.GetComponent<FlyingReward>();
    Node* fx = &reward->parts->node();
    f.Frames(2);
    Node& a = Ball({-0.5f, 1, 0}, true);
    Node& b = Ball({0.5f, 1, 0}, true);
    f.Frames(1);
    a.SetPosition({0, 1, 0});
    b.SetPosition({0, 1, 0});
    f.Frames(1);
    EXPECT_EQ(gems, 1);
    EXPECT_FALSE(gemHandle);  // destroyed at the end of that frame
    // The effect stays behind on its own and goes 1 s later.
    Weak<Node> fxHandle(fx);
    ASSERT_TRUE(fxHandle);
    EXPECT_EQ(fx->parent(), nullptr);
    f.Frames(55);
    EXPECT_TRUE(fxHandle);
    f.Frames(10);
    EXPECT_FALSE(fxHandle);
}

TEST_F(GemTest, RestingBallsCollectNothing) {
    Node& gem = f.scene().Instantiate(ObjectTemplates::GemTemplate(), Vec3{0, 1, 0}, Quat::Identity());
    Weak<Node> gemHandle(&gem);
    f.Frames(1);
    Node& resting = Ball({0.5f, 1, 0}, false);
    f.Frames(1);
    resting.SetPosition({0, 1, 0});
    f.Frames(2);
    EXPECT_EQ(gems, 0);
    EXPECT_TRUE(gemHandle);
    // The same gem still goes to a flying ball afterwards.
    Node& flying = Ball({0.5f, 1, 0}, true);
    f.Frames(1);
    flying.SetPosition({0, 1, 0});
    f.Frames(1);
    EXPECT_EQ(gems, 1);
}

TEST_F(GemTest, GemsBobInStepWithTheSceneClockAndSpin) {
    GemParams p;
    p.ampl = 0.05f;
    p.freq = 2;
    p.horRot = 90;
    f.Frames(30);  // a gem made half a second after the scene loaded
    Node& gem = f.scene().Instantiate(ObjectTemplates::GemTemplate(p), Vec3{0, 1, 0}, Quat::Identity());
    f.Frames(21);
    const float t = Time::timeSinceLevelLoad();
    EXPECT_NEAR(gem.Position().y, 1 + 0.05f * std::sin(t * 2), 1e-5f);
    EXPECT_NEAR(gem.EulerAngles().y, 21 * 1.5f, 1e-3f);  // 90 degrees a second over its 21 frames
    // A new spin rate takes over at once.
    gem.GetComponent<FlyingReward>()->horRot = 180;
    f.Frames(10);
    EXPECT_NEAR(gem.EulerAngles().y, 21 * 1.5f + 10 * 3.0f, 1e-3f);
}
