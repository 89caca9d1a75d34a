// A ball that touches a collider on the Spike layer in flight is destroyed
// where it was hit; resting balls and other layers are safe.
#include "ScenarioFixture.h"

#include "core/GameBall.h"
#include "core/settings/Layers.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

TEST_F(Scenario, AFlyingBallTouchingASpikeColliderIsRemovedOnTheSpot) {
    Load(Fixtures::kShutFirstLeg);
    StartPlay();
    Press();
    // The wait ends at the first removal, which is why exactly one is expected below although the
    // finger is still down and more balls could follow.
    RunUntil([&] { return !Of(GameEvent::Kind::Removed).empty(); }, 120);
    const auto removed = Of(GameEvent::Kind::Removed);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].object, 7) << "the gates, the first obstacle after the seven placed objects";
    GameBall* ball = nullptr;
    // The event carries the ball's index rather than a pointer, so the ball is looked up by it.
    for (GameBall* b : Game().gameBalls)
        if (b->index == removed[0].ball) ball = b;
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->state, GameBall::BallState::BallRemoved);
    EXPECT_EQ(ball->node().layer, Layers::BallRemoved);
    EXPECT_TRUE(ball->rb->isKinematic);
    // Gravity stays switched on while the body is kinematic. The position check further down shows
    // that the ball still does not fall.
    EXPECT_TRUE(ball->rb->useGravity);
    EXPECT_FALSE(ball->meshRenderer->enabled()) << "the fruit vanishes";
    EXPECT_FALSE(Game().flawless);
    EXPECT_EQ(haptics->PlayedNotifications(HapticsService::NotificationType::Error), 1);

    // A destroyed ball never counts again, and stays where it was hit.
    const Vec3 at = ball->node().Position();
    // The finger was never lifted, so play goes on around the removed ball during these frames.
    Frames(30);
    EXPECT_EQ(ball->state, GameBall::BallState::BallRemoved);
    EXPECT_NEAR(Vec3::Distance(ball->node().Position(), at), 0, 1e-4f);
    EXPECT_LT(Game().GetBallsAmount(), int(Game().gameBalls.size()));
}

TEST_F(Scenario, ContactsOutsideFlightOrWithOtherLayersDoNothing) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    GameBall& resting = *Game().gameBalls[0];
    // The contact is built by hand and passed straight to the handler, so the outcome depends on
    // the ball's state and the layer, not on a physics step.
    Collision spike;
    spike.otherLayer = Layers::Spike;
    resting.OnCollisionEnter(spike);
    EXPECT_EQ(resting.state, GameBall::BallState::BallInBasket);

    Press();
    // The same ball is followed from the basket into flight, so only its state differs from the
    // first contact.
    RunUntil([&] { return resting.state == GameBall::BallState::BallInFly; }, 200);
    Collision basketRim;
    basketRim.otherLayer = Layers::Basket;
    // The harmless contact has to come first, because the spike contact after it ends the flight.
    resting.OnCollisionEnter(basketRim);
    EXPECT_EQ(resting.state, GameBall::BallState::BallInFly);
    resting.OnCollisionEnter(spike);
    EXPECT_EQ(resting.state, GameBall::BallState::BallRemoved);
}
