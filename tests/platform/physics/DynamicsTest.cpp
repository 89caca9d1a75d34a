#include <algorithm>
#include <cmath>
#include <cstring>
#include <latch>
#include <thread>

#include "PhysicsFixture.h"
#include "common/Pcg32.h"

namespace {
constexpr float kR = 0.03f;
constexpr float kFloorTop = 0.01f;

// A cup of five boxes: floor (top at y 0.01) and four walls, inside
// x, z in [-kHalf, kHalf]: room for 16 balls a layer.
constexpr float kHalf = 0.12f;
std::vector<Node*> BuildCup(Scene& s) {
    const float wall = kHalf + 0.01f, span = 2 * kHalf + 0.04f;
    struct Part {
        Vec3 pos, size;
    } parts[] = {
        {{0, 0, 0}, {span, 0.02f, span}},           {{-wall, 0.15f, 0}, {0.02f, 0.3f, span}},
        {{wall, 0.15f, 0}, {0.02f, 0.3f, span}},    {{0, 0.15f, -wall}, {span, 0.3f, 0.02f}},
        {{0, 0.15f, wall}, {span, 0.3f, 0.02f}},
    };
    std::vector<Node*> nodes;
    for (const Part& p : parts) {
        Node& n = s.CreateNode("cup");
        n.localPosition = p.pos;
        n.AddComponent<BoxCollider>().size = p.size;
        nodes.push_back(&n);
    }
    return nodes;
}

struct CupRun {
    std::vector<Vec3> final;
    std::vector<float> lowest;  // lowest centre height each ball reached
    int sleeping = 0;
    float maxSpeed = 0;
    float maxDriftLastSecond = 0;
    float closest = 1e9f;  // smallest distance between two ball centres
    bool fellWhenFloorRemoved = true;
};

// Balls arrive above the cup one after another, moved by position (gravity
// off) as in flight; on arrival gravity goes on with a small forward drop, as
// a landed ball does, and they fall in.
CupRun DropBallsIntoCup(int fps, int count, bool removeFloorAfter) {
    Physics::gravity = {0, -9.81f, 0};
    EngineConfig config;
    config.seed = 1;
    Engine e(std::move(config));
    e.scenes().Register(0, "t", [](Scene&) {});
    e.scenes().LoadSceneNow(0);
    std::vector<Node*> cup = BuildCup(e.scene());
    Pcg32 rng(99);
    std::vector<Node*> balls;
    for (int i = 0; i < count; ++i) {
        Node& n = e.scene().CreateNode("ball");
        // Above the cup on a jittered grid, apart from each other.
        float jx = float(rng.NextDouble()) * 0.01f - 0.005f, jz = float(rng.NextDouble()) * 0.01f - 0.005f;
        n.localPosition = {float(i % 3) * 0.08f - 0.08f + jx, 0.4f + 0.07f * float(i / 9),
                           float(i / 3 % 3) * 0.08f - 0.08f + jz};
        n.layer = 9;
        auto& rb = n.AddComponent<Rigidbody>();
        rb.useGravity = false;
        n.AddComponent<SphereCollider>().radius = kR;
        balls.push_back(&n);
    }
    const double dt = 1.0 / fps;
    const int frames = 6 * fps;
    CupRun run;
    run.lowest.assign(size_t(count), 1e9f);
    std::vector<Vec3> oneSecondBefore(static_cast<size_t>(count));
    for (int k = 0; k < frames; ++k) {
        int arriving = k / (fps / 10);  // one every 0.1 s
        if (k % (fps / 10) == 0 && arriving < count) {
            auto* rb = balls[size_t(arriving)]->GetComponent<Rigidbody>();
            rb->useGravity = true;
            rb->velocity = {0, -0.2f, 0.2f};
        }
        e.Frame(dt);
        for (int i = 0; i < count; ++i) run.lowest[size_t(i)] = std::min(run.lowest[size_t(i)], balls[size_t(i)]->Position().y);
        if (k == frames - fps - 1)
            for (int i = 0; i < count; ++i) oneSecondBefore[size_t(i)] = balls[size_t(i)]->Position();
    }
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            run.closest = std::min(run.closest, (balls[size_t(i)]->Position() - balls[size_t(j)]->Position()).Length());
    for (int i = 0; i < count; ++i) {
        Node& b = *balls[size_t(i)];
        auto* rb = b.GetComponent<Rigidbody>();
        run.final.push_back(b.Position());
        run.sleeping += rb->IsSleeping();
        run.maxSpeed = std::max(run.maxSpeed, rb->velocity.Length());
        run.maxDriftLastSecond = std::max(run.maxDriftLastSecond, (b.Position() - oneSecondBefore[size_t(i)]).Length());
    }
    if (removeFloorAfter) {
        Destroy(cup[0]);
        for (int k = 0; k < fps / 2; ++k) e.Frame(dt);
        for (int i = 0; i < count; ++i)
            if (balls[size_t(i)]->Position().y > run.final[size_t(i)].y - 0.1f) run.fellWhenFloorRemoved = false;
    }
    return run;
}
}  // namespace

// Landed balls fall into a cup, do not sink through its thin floor or walls,
// and settle: still, asleep, and not jittering.
TEST(PhysicsDynamics, BallsSettleInACup) {
    for (int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        CupRun run = DropBallsIntoCup(fps, 30, true);  // two layers
        for (size_t i = 0; i < run.final.size(); ++i) {
            Vec3 p = run.final[i];
            EXPECT_LE(std::fabs(p.x), kHalf - kR + 0.002f) << i;
            EXPECT_LE(std::fabs(p.z), kHalf - kR + 0.002f) << i;
            EXPECT_GE(run.lowest[i], kFloorTop + kR - 0.003f) << i;
            EXPECT_LT(p.y, kFloorTop + 5 * kR) << i;  // in the bottom two layers
        }
        EXPECT_EQ(run.sleeping, 30);
        EXPECT_GT(run.closest, 2 * kR - 0.002f);  // resting on each other, not inside
        EXPECT_LT(run.maxSpeed, 0.01f);
        EXPECT_LT(run.maxDriftLastSecond, 1e-4f);
        EXPECT_TRUE(run.fellWhenFloorRemoved);  // sleeping balls wake when their support goes
    }
}

TEST(PhysicsDynamics, SameInputSameResult) {
    CupRun a = DropBallsIntoCup(30, 12, false);
    CupRun b = DropBallsIntoCup(30, 12, false);
    ASSERT_EQ(a.final.size(), b.final.size());
    for (size_t i = 0; i < a.final.size(); ++i) EXPECT_EQ(a.final[i], b.final[i]) << i;
}

// Engines on different threads share nothing: two cups filled at once, each
// on a thread of its own, again and again, end exactly as when filled one
// after the other.
TEST(PhysicsDynamics, EnginesOnTwoThreadsAtOnceMatchOneAfterTheOther) {
    constexpr int kRounds = 4;
    const CupRun a = DropBallsIntoCup(30, 12, false);
    const CupRun b = DropBallsIntoCup(60, 20, true);
    std::vector<CupRun> as(kRounds), bs(kRounds);
    {
        std::latch start(2);
        std::jthread first([&] {
            start.arrive_and_wait();
            for (CupRun& run : as) run = DropBallsIntoCup(30, 12, false);
        });
        std::jthread second([&] {
            start.arrive_and_wait();
            for (CupRun& run : bs) run = DropBallsIntoCup(60, 20, true);
        });
    }
    for (int i = 0; i < kRounds; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(as[size_t(i)].final, a.final);
        EXPECT_EQ(as[size_t(i)].lowest, a.lowest);
        EXPECT_EQ(bs[size_t(i)].final, b.final);
        EXPECT_EQ(bs[size_t(i)].lowest, b.lowest);
        EXPECT_EQ(bs[size_t(i)].fellWhenFloorRemoved, b.fellWhenFloorRemoved);
    }
}

// A dropped ball bounces a little and never passes a thin floor, even from
// high up at 30 fps.
TEST_F(PhysicsTest, DropBouncesALittleAndNeverSinks) {
    struct Case {
        float height, thickness;
        double dt;
    } cases[] = {{0.5f, 0.02f, 1.0 / 60}, {0.5f, 0.02f, 1.0 / 30}, {3.0f, 0.004f, 1.0 / 30}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        x += 10;
        Node& floor = Box({x, -c.thickness / 2, 0}, {1, c.thickness, 1});
        Node& ball = Ball({x, c.height, 0}, kR, true, 9);
        auto& log = ball.AddComponent<ContactLog>();
        float lowest = 1e9f, peakAfterBounce = 0;
        bool bounced = false;
        float prevY = ball.Position().y;
        for (int k = 0; k < int(3 / c.dt); ++k) {
            e().Frame(c.dt);
            float y = ball.Position().y;
            lowest = std::min(lowest, y);
            if (!bounced && log.Collisions() > 0 && y > prevY) bounced = true;
            if (bounced) peakAfterBounce = std::max(peakAfterBounce, y - kR);
            prevY = y;
        }
        EXPECT_GE(lowest, kR - 0.002f);
        EXPECT_TRUE(bounced);
        EXPECT_GT(peakAfterBounce, 0.002f);
        EXPECT_LT(peakAfterBounce, 0.1f * c.height);
        EXPECT_TRUE(ball.GetComponent<Rigidbody>()->IsSleeping());
        EXPECT_NEAR(ball.Position().y, kR, 0.002f);
        ASSERT_GE(log.Collisions(), 1);
        EXPECT_GT(log.entries[0].collision.normal.y, 0.99f);
        EXPECT_LT(log.entries[0].collision.relativeVelocity.y, -1.0f);  // the impact speed
        Destroy(&floor);
        Destroy(&ball);
        Frames(1);
    }
}

// A pushed ball rolls (its spin matches its speed) and comes to rest; on a
// slope it rolls down with the acceleration of a rolling ball, 5/7 g sin a.
TEST_F(PhysicsTest, BallsRollAndStop) {
    Box({0, -0.01f, 0}, {4, 0.02f, 4});
    Node& ball = Ball({0, kR, 0}, kR, true, 9);
    auto* rb = ball.GetComponent<Rigidbody>();
    Frames(2, 1.0 / 60);
    rb->velocity = {0.5f, 0, 0};
    Frames(18, 1.0 / 60);
    // Friction turns the slide into rolling at 5/7 of the speed; rolling
    // resistance then slows it.
    float speed = rb->velocity.Length();
    EXPECT_GT(speed, 0.2f);
    EXPECT_LT(speed, 0.5f * 5 / 7 + 0.01f);
    EXPECT_NEAR(rb->angularVelocity.Length() * kR, speed, 0.05f * speed);
    Frames(180, 1.0 / 60);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_GT(ball.Position().x, 0.1f);
    EXPECT_NEAR(ball.Position().y, kR, 0.001f);

    const float slope = 15;
    Quat tilt = Quat::AngleAxis(slope, {0, 0, 1});
    Node& plank = Box({5, 0, 0}, {4, 0.02f, 1}, 0, tilt);
    Vec3 up = tilt * Vec3{0, 1, 0};
    Node& roller = Ball(plank.localPosition + up * (0.01f + kR), kR, true, 9);
    Vec3 downhill = Vec3::Cross(Vec3::Cross(up, {0, -1, 0}), up).Normalized();
    Vec3 start = roller.Position();
    const float t = 0.5f;
    Frames(int(t * 60), 1.0 / 60);
    float travelled = Vec3::Dot(roller.Position() - start, downhill);
    float a = slope * 0.0174533f;
    float accel = (5.0f / 7.0f) * 9.81f * std::sin(a) - world().settings.rollingResistance * 9.81f * std::cos(a);
    float rolling = 0.5f * accel * t * t;
    EXPECT_NEAR(travelled, rolling, 0.1f * rolling);
    EXPECT_NEAR(Vec3::Dot(roller.Position() - plank.localPosition, up), 0.01f + kR, 0.002f);
}

// Bodies the game moves by position stay exactly where it put them, inside a
// box or not, and still report the contact; a simulated one is pushed out.
TEST_F(PhysicsTest, DrivenBodiesAreNotPushed) {
    struct Case {
        bool gravity, kinematic, pushed;
    } cases[] = {{false, false, false}, {true, true, false}, {false, true, false}, {true, false, true}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(x);
        x += 10;
        Physics::gravity = {};  // so only the overlap can move the simulated one
        Box({x, 0, 0}, {0.2f, 0.2f, 0.2f});
        Node& ball = Ball({x, 1, 0}, kR, c.gravity);
        ball.GetComponent<Rigidbody>()->isKinematic = c.kinematic;
        auto& log = ball.AddComponent<ContactLog>();
        Frames(1);
        Vec3 inside{x + 0.05f, 0.08f, 0};
        ball.SetPosition(inside);
        Frames(3);
        EXPECT_EQ(log.Collisions(), 1);
        EXPECT_EQ(ball.Position() == inside, !c.pushed);
        if (c.pushed) {
            EXPECT_GE(ball.Position().y, 0.1f + kR - 1e-4f);
        }
    }
}

// A resting ball the game takes over (kinematic), carries up and lets go
// falls from where it was left, and comes to rest on the floor again.
TEST_F(PhysicsTest, BallLetGoAfterBeingDrivenFallsFromThere) {
    Box({0, -0.01f, 0}, {2, 0.02f, 2});
    Node& ball = Ball({0, kR, 0}, kR, true, 9);
    auto* rb = ball.GetComponent<Rigidbody>();
    Frames(60, 1.0 / 60);
    ASSERT_TRUE(rb->IsSleeping());
    rb->isKinematic = true;
    for (int k = 1; k <= 10; ++k) {
        ball.SetPosition({0, kR + 0.05f * float(k), 0});
        Frames(1, 1.0 / 60);
    }
    EXPECT_EQ(ball.Position().y, kR + 0.5f);
    rb->isKinematic = false;
    Frames(1, 1.0 / 60);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(ball.Position().y, kR + 0.5f);
    EXPECT_GT(ball.Position().y, kR + 0.45f);
    Frames(120, 1.0 / 60);
    EXPECT_NEAR(ball.Position().y, kR, 0.002f);
}

// Balls lying in a basket that slides to and fro stay in it, on its floor.
TEST_F(PhysicsTest, BallsRideAMovingBasket) {
    Node& basket = scene().CreateNode("basket");
    struct Part {
        Vec3 pos, size;
    } parts[] = {{{0, 0, 0}, {0.34f, 0.02f, 0.34f}},     {{-0.16f, 0.1f, 0}, {0.02f, 0.2f, 0.34f}},
                 {{0.16f, 0.1f, 0}, {0.02f, 0.2f, 0.34f}},  {{0, 0.1f, -0.16f}, {0.34f, 0.2f, 0.02f}},
                 {{0, 0.1f, 0.16f}, {0.34f, 0.2f, 0.02f}}};
    for (const Part& p : parts) {
        Node& n = scene().CreateNode("part", &basket);
        n.localPosition = p.pos;
        n.AddComponent<BoxCollider>().size = p.size;
    }
    Node& a = Ball({-0.05f, 0.1f, 0}, kR, true, 9);
    Node& b = Ball({0.05f, 0.15f, 0.02f}, kR, true, 9);
    for (int k = 0; k < 600; ++k) {
        basket.localPosition = {0.5f * std::sin(float(k) / 30.0f), 0, 0};
        e().Frame(1.0 / 60);
        for (Node* ball : {&a, &b}) {
            Vec3 local = ball->Position() - basket.localPosition;
            ASSERT_LE(std::fabs(local.x), 0.15f - kR + 0.003f) << k;
            ASSERT_LE(std::fabs(local.z), 0.15f - kR + 0.003f) << k;
            ASSERT_GE(local.y, kFloorTop + kR - 0.003f) << k;
        }
    }
}

// A driven body drifts by its velocity, but one of zeros of either sign
// leaves its node alone: on a turned, scaled parent even a move by nothing
// would round its local position through the parent's inverse.
TEST_F(PhysicsTest, DrivenBodyDriftsOnlyByAVelocityThatIsNotZero) {
    struct Case {
        const char* name;
        Vec3 velocity;
        bool moves;
    } cases[] = {
        {"zero", {0, 0, 0}, false},
        {"negative zeros", {-0.0f, -0.0f, -0.0f}, false},
        {"one negative zero", {0, -0.0f, 0}, false},
        {"along z", {0, 0, 0.5f}, true},
    };
    Node& parent = scene().CreateNode("parent");
    parent.localRotation = Quat::Euler(10, 33, 5);
    parent.localScale = {3, 3, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& ball = Ball({0, 0, 0}, kR);
        ball.SetParent(&parent, false);
        ball.localPosition = {0.1f, 0.2f, 0.3f};
        ball.GetComponent<Rigidbody>()->velocity = c.velocity;
        const Vec3 start = ball.localPosition;
        Frames(2);
        EXPECT_EQ(std::memcmp(&ball.localPosition, &start, sizeof(Vec3)) != 0, c.moves);
        ball.SetActive(false);
    }
}
