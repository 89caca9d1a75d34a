#include <cmath>

#include "ObjectsFixture.h"
#include "objects/Basket.h"
#include "objects/Spring.h"

namespace {
using ST = Spring::SpringType;
using BT = Basket::BasketType;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

struct SpringRow {
    ST kind;
    int line;
    float radial;
    // Expected landing-node local position at phase p (radians).
    Vec3 (*at)(float p);
};

// Course width 0.2, lowest pad 0.1, vertical range 0.2, swing 80 degrees.
const SpringRow kSpringRows[] = {
    {ST::MoveHorizontal, 0, 1, [](float p) { return Vec3{0.2f * std::sin(p), 0.1f, 0}; }},
    // Starts at the bottom (phase -pi/2) on lane 3.
    {ST::MoveVertical, 3, 1,
     [](float p) { return Vec3{0.1f, 0.1f + 0.2f * (std::sin(p - 1.5707964f) + 1) / 2, 0}; }},
    {ST::MoveRadialVertical, 0, 1,
     [](float p) {
         const float d = 80 * std::sin(p) * 0.017453292f;
         return Vec3{0.2f * std::sin(d), 0.3f - 0.2f * std::cos(d), 0};
     }},
    {ST::MoveRadialHorizontal, 0, 1.5f,
     [](float p) { return Vec3{0.3f * std::sin(p), 0.1f, 0.3f * std::cos(p)}; }},
    {ST::MoveAlong, 1, 1, [](float p) { return Vec3{-0.1f, 0.1f, 0.2f * (std::sin(p) + 1)}; }},
};
}  // namespace

using MotionLawTest = ObjectsTest;

TEST_F(MotionLawTest, SpringsFollowTheirLaw) {
    Node& from = MakeNode("from", nullptr, {-0.5f, 0, 0});
    Node& to = MakeNode("to", nullptr, {0.5f, 1, 0});
    std::vector<Spring*> springs;
    for (const SpringRow& row : kSpringRows) {
        Node& n = MakeNode("spring");
        auto& s = n.AddComponent<Spring>();
        s.point = &MakeNode("point", &n);
        s.obj = &MakeNode("obj", s.point);
        s.springType = row.kind;
        s.line = row.line;
        s.radial = row.radial;
        s.SetupSpring(&from, &to);
        springs.push_back(&s);
    }
    // A vertical mover is at the bottom in its first frame and rising.
    f.Frames(1);
    EXPECT_NEAR(springs[1]->point->localPosition.y, 0.1f, 1e-4f);
    const float y1 = springs[1]->point->localPosition.y;
    f.Frames(1);
    EXPECT_GT(springs[1]->point->localPosition.y, y1);
    int frames = 2;
    for (int target : {30, 200, 471}) {  // up to 7.85 s, one full period
        f.Frames(target - frames);
        frames = target;
        const float phase = 0.8f * float(frames) / 60.0f;
        for (size_t i = 0; i < springs.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "row " << i << " frame " << frames);
            ExpectNear(springs[i]->point->localPosition, kSpringRows[i].at(phase));
        }
    }
}

TEST_F(MotionLawTest, BasketsFollowTheirLawAndCarryTheirLandingNode) {
    // The course is offset and turned; the landing node's world position
    // follows the law in the basket's frame.
    Node& course = MakeNode("course", nullptr, {1, 2, 3});
    course.localRotation = Quat::Euler(0, 30, 0);
    Basket* baskets[2];
    const BT kinds[] = {BT::MoveHorizontal, BT::MoveRadialHorizontal};
    for (int i = 0; i < 2; ++i) {
        Node& n = MakeNode("basket", &course, {0, 0.5f * float(i), 0});
        auto& b = n.AddComponent<Basket>();
        b.point = &MakeNode("point", &n);
        b.obj = &MakeNode("obj", &n);
        b.basketType = kinds[i];
        b.SetupBasket();
        baskets[i] = &b;
    }
    f.Frames(1);
    // First frame: at the centre (or the front of the circle), moving to +x.
    EXPECT_NEAR(baskets[0]->point->localPosition.x, 0, 0.002f);
    EXPECT_NEAR(baskets[1]->point->localPosition.z, 0.2f, 0.002f);
    Vec3 before = baskets[0]->point->localPosition;
    f.Frames(1);
    EXPECT_GT(baskets[0]->point->localPosition.x, before.x);
    f.Frames(178);  // 3 s: phase 1.5
    const float p = 1.5f;
    ExpectNear(baskets[0]->point->localPosition, {0.2f * std::sin(p), 0, 0});
    ExpectNear(baskets[1]->point->localPosition, {0.2f * std::sin(p), 0, 0.2f * std::cos(p)});
    for (Basket* b : baskets)
        ExpectNear(b->point->Position(), b->node().TransformPoint(b->point->localPosition));
}
