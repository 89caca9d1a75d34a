#include <cmath>

#include "ObjectsFixture.h"
#include "objects/Basket.h"
#include "objects/Spring.h"

namespace {
struct PlacementTest : ObjectsTest {
    Node* from = nullptr;
    Node* to = nullptr;
    void SetUp() override {
        ObjectsTest::SetUp();
        from = &MakeNode("from", nullptr, {-0.3f, 0, 0});
        to = &MakeNode("to", nullptr, {0.3f, 0.8f, 0});
    }
    Spring& NewSpring(Spring::SpringType kind, int line, Vec3 authored = {0.05f, 0.07f, 0.09f}) {
        Node& n = MakeNode("spring", nullptr, {0, 1, 0});
        Node& point = MakeNode("point", &n, authored);
        auto& s = n.AddComponent<Spring>();
        s.point = &point;
        s.obj = &MakeNode("obj", &point);
        s.springType = kind;
        s.line = line;
        return s;
    }
    Basket& NewBasket(Basket::BasketType kind, int line, Vec3 authored = {0.05f, 0.07f, 0.09f}) {
        Node& n = MakeNode("basket");
        auto& b = n.AddComponent<Basket>();
        b.point = &MakeNode("point", &n, authored);
        b.obj = &MakeNode("obj", &n);
        b.basketType = kind;
        b.line = line;
        return b;
    }
};

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
}  // namespace

TEST_F(PlacementTest, LanesOfBasketsAndSprings) {
    const float lanes[] = {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f};
    for (int line = 0; line < 5; ++line) {
        SCOPED_TRACE(line);
        Basket& b = NewBasket(Basket::BasketType::StaticHorizontal, line);
        b.SetupBasket();
        ExpectNear(b.point->localPosition, {lanes[line], 0, 0});
        for (auto kind : {Spring::SpringType::StaticHorizontal, Spring::SpringType::MoveVertical,
                          Spring::SpringType::MoveAlong}) {
            Spring& s = NewSpring(kind, line);
            s.SetupSpring(from, to);
            ExpectNear(s.point->localPosition, {lanes[line], 0.1f, 0});
        }
    }
    // The rule holds for any integer: lane 6 lies outside the course.
    Basket& outside = NewBasket(Basket::BasketType::StaticHorizontal, 6);
    outside.SetupBasket();
    EXPECT_NEAR(outside.point->localPosition.x, 0.4f, 1e-6f);
}

TEST_F(PlacementTest, KindsThatKeepTheirAuthoredPlace) {
    const Vec3 authored{0.05f, 0.07f, 0.09f};
    for (auto kind : {Basket::BasketType::MoveHorizontal, Basket::BasketType::MoveRadialHorizontal}) {
        Basket& b = NewBasket(kind, 0, authored);
        b.SetupBasket();
        ExpectNear(b.point->localPosition, authored);
    }
    for (auto kind : {Spring::SpringType::Custom, Spring::SpringType::MoveHorizontal,
                      Spring::SpringType::MoveRadialVertical, Spring::SpringType::MoveRadialHorizontal}) {
        Spring& s = NewSpring(kind, 0, authored);
        s.SetupSpring(from, to);
        ExpectNear(s.point->localPosition, authored);
    }
}

TEST_F(PlacementTest, StaticRadialSitsOnTheArc) {
    // Lines 0, 2, 4 give -80, 0, +80 degrees on the vertical arc of radius 0.2
    // whose lowest point is at SpringMinHeigth.
    const float r = 80 * 0.017453292f;
    const Vec3 expected[] = {{-0.2f * std::sin(r), 0.3f - 0.2f * std::cos(r), 0},
                             {0, 0.1f, 0},
                             {0.2f * std::sin(r), 0.3f - 0.2f * std::cos(r), 0}};
    for (int k = 0; k < 3; ++k) {
        Spring& s = NewSpring(Spring::SpringType::StaticRadial, 2 * k);
        s.SetupSpring(from, to);
        ExpectNear(s.point->localPosition, expected[k]);
    }
}

TEST_F(PlacementTest, BasketNotSetUpKeepsItsPlaceAndMovesAtOnce) {
    // A basket that follows a spring is never set up: no lane, no armed delay.
    const Vec3 authored{0.05f, 0.07f, 0.09f};
    Basket& still = NewBasket(Basket::BasketType::StaticHorizontal, 4, authored);
    Basket& moving = NewBasket(Basket::BasketType::MoveHorizontal, 0, authored);
    still.delay = moving.delay = 1.5f;
    f.Frames(1);
    ExpectNear(still.point->localPosition, authored);
    EXPECT_GT(moving.point->localPosition.x, 0.0f);
}

TEST_F(PlacementTest, AimTiltsTheLandingNodeTowardsTheApexEvenDuringTheDelay) {
    // Neighbours 1 unit apart: apex height 0.8, above their midpoint x = 0.
    Spring& s = NewSpring(Spring::SpringType::MoveHorizontal, 0);
    s.delay = 1.0f;
    s.node().localPosition = {0, 0, 0};
    s.SetupSpring(from, to);
    EXPECT_FLOAT_EQ(s.trajectoryY, 0.8f * Vec3::Distance(from->Position(), to->Position()));
    s.point->localPosition = {0.1f, 0.1f, 0};
    f.Frames(1);
    const float expected = std::atan2(s.trajectoryY - 0.1f, 0.0f - 0.1f) * 57.29578f - 90.0f;
    EXPECT_NEAR(s.AngleToTarget(), expected, 1e-4f);
    EXPECT_LT(AngleBetween(s.point->Rotation(), Quat::Euler(0, 0, expected)), 0.01f);
    EXPECT_GT(expected, 0.0f);  // right of the apex: tilted back to the left
    // The pad does not move during the delay, but moving it moves the aim.
    s.point->localPosition = {-0.1f, 0.1f, 0};
    f.Frames(1);
    EXPECT_LT(AngleBetween(s.point->Rotation(), Quat::Euler(0, 0, -expected)), 0.01f);
    EXPECT_GT(s.curDelay, 0.0f);
    // A neighbour that moves moves the aim with it, the pad standing still.
    f.Frames(1);
    to->localPosition += Vec3(0.4f, 0, 0);
    f.Frames(1);
    const float midX = ((from->Position() + to->Position()) * 0.5f).x;
    const float followed = std::atan2(s.trajectoryY - 0.1f, midX + 0.1f) * 57.29578f - 90.0f;
    EXPECT_LT(AngleBetween(s.point->Rotation(), Quat::Euler(0, 0, followed)), 0.01f);
    EXPECT_GT(AngleBetween(Quat::Euler(0, 0, followed), Quat::Euler(0, 0, -expected)), 1.0f);
}

TEST_F(PlacementTest, AimHoldsWhenTheBodyTurnsOrTheTiltIsOverwritten) {
    // The pad sits on its parent's origin, so turning the parent leaves the
    // aim as it is while the pad's local tilt has to change.
    Spring& s = NewSpring(Spring::SpringType::Custom, 0, {});
    s.SetupSpring(from, to);
    f.Frames(1);
    const Quat aimed = Quat::Euler(0, 0, s.AngleToTarget());
    ASSERT_LT(AngleBetween(s.point->Rotation(), aimed), 0.01f);
    s.node().localRotation = Quat::Euler(0, 90, 0);
    f.Frames(1);
    EXPECT_LT(AngleBetween(s.point->Rotation(), aimed), 0.01f);
    s.point->localRotation = Quat::Identity();
    f.Frames(1);
    EXPECT_LT(AngleBetween(s.point->Rotation(), aimed), 0.01f);
}
