#include <cmath>
#include <vector>

#include "objects/ObjectsFixture.h"
#include "core/settings/Layers.h"
#include "objects/Basket.h"
#include "objects/Finish.h"
#include "objects/Gates.h"
#include "objects/Mover.h"
#include "objects/Rotator.h"
#include "objects/Rotator1.h"
#include "objects/SinRotator.h"
#include "objects/Spring.h"
#include "objects/SpringArray.h"
#include "objects/Wall.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace {
using namespace ObjectTemplates;
constexpr float kBallRadius = 0.03f;

// A fruit in flight as the physics sees it: a driven sphere on the in-flight
// layer that notes every Spike-layer contact.
struct FlyingProbe : Component {
    int spikeHits = 0;
    void OnCollisionEnter(const Collision& c) override { spikeHits += c.otherLayer == Layers::Spike ? 1 : 0; }
};

struct TemplatesTest : ObjectsTest {
    Node& Ball(Vec3 at) {
        Node& n = MakeNode("ball");
        n.localPosition = at;
        n.layer = Layers::BallInFly;
        auto& rb = n.AddComponent<Rigidbody>();
        rb.useGravity = false;
        rb.isKinematic = true;
        n.AddComponent<SphereCollider>().radius = kBallRadius;
        n.AddComponent<FlyingProbe>();
        return n;
    }
    // Moves a ball from a to b over `frames` frames; returns its Spike hits.
    int Fly(Node& ball, Vec3 a, Vec3 b, int frames) {
        for (int k = 1; k <= frames; ++k) {
            ball.SetPosition(Vec3::Lerp(a, b, float(k) / float(frames)));
            f.Frames(1);
        }
        return ball.GetComponent<FlyingProbe>()->spikeHits;
    }
};
}  // namespace

TEST_F(TemplatesTest, PlacedObjectsAreWiredToTheirParts) {
    Node& spring = f.scene().Instantiate(SpringTemplate({Spring::SpringType::StaticRadial, 4, 0.5f, true}));
    auto* s = spring.GetComponent<Spring>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, GameObj::ObjectType::Spring);
    EXPECT_EQ(s->springType, Spring::SpringType::StaticRadial);
    EXPECT_EQ(s->line, 4);
    EXPECT_TRUE(s->point && s->obj && s->spike && s->jump && s->parts && s->spikeParts);
    EXPECT_TRUE(s->obj->IsChildOf(s->point));   // the body tilts with the aim
    EXPECT_TRUE(s->spike->IsChildOf(s->obj));   // and the spike flips with the body
    EXPECT_EQ(s->spike->layer, Layers::Spike);
    EXPECT_NE(s->spike->GetComponent<BoxCollider>(), nullptr);

    for (int pads = 2; pads <= 4; ++pads) {
        Node& n = f.scene().Instantiate(SpringArrayTemplate({pads}));
        auto* a = n.GetComponent<SpringArray>();
        ASSERT_EQ(a->objs.size(), size_t(pads));
        ASSERT_EQ(a->points.size(), size_t(pads));
        for (int i = 0; i < pads; ++i) {
            EXPECT_NE(a->objsMR[size_t(i)], nullptr);
            EXPECT_TRUE(a->objs[size_t(i)]->IsChildOf(a->points[size_t(i)]));
        }
        EXPECT_EQ(a->point, a->points[0]);
        EXPECT_EQ(a->type, GameObj::ObjectType::SpringArray);
    }

    Node& basket = f.scene().Instantiate(BasketTemplate({Basket::BasketType::MoveHorizontal, 1, 0.2f}));
    auto* b = basket.GetComponent<Basket>();
    EXPECT_EQ(b->basketType, Basket::BasketType::MoveHorizontal);
    EXPECT_TRUE(b->obj->IsChildOf(b->point));  // the bowl travels with the landing node
    // The bowl is centred on the landing disc, `radius` ahead of the node.
    EXPECT_FLOAT_EQ(b->obj->localPosition.z, b->radius);

    Node& finish = f.scene().Instantiate(FinishTemplate());
    auto* fin = finish.GetComponent<Finish>();
    ASSERT_EQ(fin->percents.size(), 6u);
    ASSERT_EQ(fin->angles.size(), 6u);
    EXPECT_EQ(fin->percents[0], 0.0f);
    for (size_t i = 1; i < 6; ++i) EXPECT_GT(fin->percents[i], fin->percents[i - 1]);
    ASSERT_EQ(fin->stars.size(), 3u);
    ASSERT_EQ(fin->starMaterials.size(), 2u);
    for (const FinishStar& star : fin->stars) EXPECT_EQ(star.mr->sharedMaterial(), fin->starMaterials[0]);
    EXPECT_TRUE(fin->point->IsChildOf(fin->cupTR));  // balls sink with the cup
    EXPECT_NE(fin->arrowTR, nullptr);
}

TEST_F(TemplatesTest, SpikeColliderReachesTheLandingSpotOnlyWhenFlipped) {
    Node& n = f.scene().Instantiate(SpringTemplate({Spring::SpringType::Custom, 0, 0, true}));
    auto* s = n.GetComponent<Spring>();
    auto* box = s->spike->GetComponent<BoxCollider>();
    // Where a resting ball's centre sits on the pad.
    auto gap = [&] {
        const Vec3 landing = s->point->Position() + Vec3{0, s->addY + kBallRadius, 0};
        WorldShape shape = box->ComputeWorldShape();
        return shape.Surface(shape.ToLocal(landing)).distance - kBallRadius;
    };
    EXPECT_GT(gap(), 0.02f);  // pad up: the spikes hang well below a ball
    s->obj->localRotation = Quat::Euler(0, 0, -180);
    EXPECT_LT(gap(), 0.0f);   // turned over: a landing ball touches them
}

TEST_F(TemplatesTest, EveryRotationProgramBuildsAndTurns) {
    std::vector<Rotator*> rotators;
    for (int t = 0; t <= 9; ++t) {
        RotatorParams p;
        p.rotationType = Rotator::RotationType(t);
        Node& n = f.scene().Instantiate(RotatorTemplate(p));
        rotators.push_back(n.GetComponent<Rotator>());
        EXPECT_EQ(n.Find("bar")->layer, Layers::Spike);
    }
    f.Frames(20);
    for (Rotator* r : rotators) EXPECT_GT(AngleBetween(r->node().Rotation(), Quat::Identity()), 1.0f);
}

TEST_F(TemplatesTest, HazardsKnockOutAFlyingBallThatCrossesThem) {
    // Each hazard sits at the origin of its own row; a ball flies straight
    // through where its solid part is, at a leg's speed (1 unit in 0.5 s).
    struct Row {
        const char* name;
        Template t;
        Vec3 from, to;
    };
    MoverParams still;
    still.speed = 0;
    GatesParams closed;
    closed.speed = 0;
    closed.delay = 100;
    RotatorParams bar;
    bar.speed = 0;
    const Row rows[] = {
        {"rotator", RotatorTemplate(bar), {0.1f, 0.4f, 0}, {0.1f, -0.4f, 0}},
        {"sin_rotator", SinRotatorTemplate(), {0.15f, 0.4f, 0}, {0.15f, -0.4f, 0}},
        {"mover", MoverTemplate(still), {0, 0.4f, -0.4f}, {0, -0.4f, 0.4f}},
        {"gates", GatesTemplate(closed), {0.1f, 0.3f, -0.4f}, {0.1f, 0.3f, 0.4f}},
    };
    float x = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        x += 10;
        Node& hazard = f.scene().Instantiate(row.t, Vec3{x, 0, 0}, Quat::Identity());
        (void)hazard;
        f.Frames(1);
        const Vec3 off{x, 0, 0};
        Node& ball = Ball(row.from + off);
        EXPECT_GE(Fly(ball, row.from + off, row.to + off, 24), 1);
        // Far from the hazard the same flight touches nothing.
        Node& miss = Ball(row.from + off + Vec3{0, 0, 2});
        EXPECT_EQ(Fly(miss, row.from + off + Vec3{0, 0, 2}, row.to + off + Vec3{0, 0, 2}, 24), 0);
    }
}

TEST_F(TemplatesTest, RisenWallSegmentBlocksAndLoweredOneDoesNot) {
    WallParams p;
    p.segments = 3;
    Node& wallNode = f.scene().Instantiate(WallTemplate(p));
    auto* w = wallNode.GetComponent<Wall>();
    f.Frames(1);
    // Lowered (top at -0.03): a ball passing at height 0.15 flies over it.
    Node& over = Ball({0, 0.15f, -0.4f});
    EXPECT_EQ(Fly(over, {0, 0.15f, -0.4f}, {0, 0.15f, 0.4f}, 24), 0);
    w->walls[1]->localPosition.y = 0;  // risen
    f.Frames(1);
    Node& hit = Ball({0, 0.15f, -0.4f});
    EXPECT_GE(Fly(hit, {0, 0.15f, -0.4f}, {0, 0.15f, 0.4f}, 24), 1);
}

TEST_F(TemplatesTest, ArcBarSitsOnItsArc) {
    Rotator1Params p;
    p.angle = -30;
    Node& n = f.scene().Instantiate(Rotator1Template(p));
    auto* r = n.GetComponent<Rotator1>();
    f.Frames(1);
    const float a = -30 * 0.017453292f;
    const Vec3 expected{0.2f * std::sin(a), 0.7f - 0.2f * std::cos(a), 3};
    EXPECT_LT(Vec3::Distance(r->p2->Position(), expected), 1e-5f);
    EXPECT_EQ(r->p2->Find("bar")->layer, Layers::Spike);
}

TEST_F(TemplatesTest, BasketCupHoldsBallsDroppedWhereTheLevelMakesThem) {
    // Balls are made around the landing node, up to 0.1 off on x and z and
    // 0.05 to 0.25 above it; all of them must settle inside the bowl.
    Node& basket = f.scene().Instantiate(BasketTemplate());
    auto* b = basket.GetComponent<Basket>();
    f.Frames(1);
    const Vec3 point = b->point->Position();
    std::vector<Node*> balls;
    for (float x : {-0.1f, 0.1f})
        for (float z : {-0.1f, 0.1f}) {
            Node& ball = MakeNode("ball");
            ball.localPosition = point + Vec3{x, 0.25f, z};
            ball.layer = Layers::BallInBasket;
            ball.AddComponent<Rigidbody>();
            ball.AddComponent<SphereCollider>().radius = kBallRadius;
            balls.push_back(&ball);
        }
    f.Frames(300);
    const Vec3 bowl = b->obj->Position();
    for (Node* ball : balls) {
        const Vec3 rest = ball->Position() - bowl;
        EXPECT_GT(rest.y, 0.0f);
        EXPECT_LT(rest.y, 0.12f);
        EXPECT_LT(std::sqrt(rest.x * rest.x + rest.z * rest.z), 0.21f);
    }
}
