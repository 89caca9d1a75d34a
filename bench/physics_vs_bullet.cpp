// The flying-balls scene of physics_bench (100 balls on arcs along +z, the
// game's sweep axis, through 30 turning bars and 20 boxes) run by our physics
// and by Bullet in the same process, one 60 fps frame at a time:
//  - ours: the engine's frame; physics_ns_per_frame is PhysicsWorld::Step
//    alone (reading the moved placements, sweeping every moving sphere
//    against the other shapes' motion, contact events);
//  - Bullet's collision world: the bars' new poses set, the bounds brought
//    up to date, then one convex sweep per ball from where it was to where
//    its arc puts it, closest hit, and the ball placed there;
//  - Bullet's dynamics world with continuous collision detection: balls as
//    dynamic bodies without gravity whose velocity carries them to their
//    arc's next point in one step (CCD swept sphere of the ball's radius),
//    bars as kinematic bodies, boxes static; one stepSimulation substep.
// The scene comes from the same random draws for all three, and each side's
// game-side motion (the arcs and the bars' turning) is worked out outside
// its timer. Differences that remain: Bullet's sweep tests the others where
// they are now (ours sweeps against their motion too) and returns only the
// closest hit; the dynamics world also solves the contacts it finds (balls
// bounce off and are steered back next frame); boxes use a 1 mm collision
// margin instead of Bullet's 4 cm default, which is bigger than the bars.
//
// Google Benchmark runs each side alone; then the three are timed in
// alternating repetitions (order rotating each time) and the last lines
// printed give each side's median and minimum ns per frame and
// "ratio_vs_bullet_collision: X.XX" and "ratio_vs_bullet_dynamics: X.XX",
// the median over repetitions of Bullet's time divided by ours.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include "common/Pcg32.h"
#include "common/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 120;
constexpr float kBallRadius = 0.03f;
constexpr float kPi = 3.14159265f;

// The scene, drawn in physics_bench's order from the same seed.
struct Bar {
    Vec3 pivot;
    float speed;  // degrees per second
    Vec3 axis;
    bool capsule;
};
struct Box {
    Vec3 centre;
};
struct Ball {
    Vec3 origin;
    float t;
};
struct SceneSpec {
    std::vector<Bar> bars;
    std::vector<Box> boxes;
    std::vector<Ball> balls;

    SceneSpec() {
        Pcg32 rng(5);
        auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * float(rng.NextDouble()); };
        for (int i = 0; i < 30; ++i) {
            Bar b;
            // Evaluated in this order, as physics_bench does.
            b.pivot.x = uniform(-1, 1);
            b.pivot.y = uniform(0, 0.3f);
            b.pivot.z = uniform(0, 8);
            b.speed = uniform(90, 360);
            b.axis = i % 2 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
            b.capsule = i % 3 == 0;
            bars.push_back(b);
        }
        for (int i = 0; i < 20; ++i) {
            Box b;
            b.centre.x = uniform(-1, 1);
            b.centre.y = -0.2f;
            b.centre.z = uniform(0, 8);
            boxes.push_back(b);
        }
        for (int i = 0; i < 100; ++i) {
            Ball b;
            b.origin = {uniform(-1, 1), 0, 0};
            b.t = uniform(0, 8);
            balls.push_back(b);
        }
    }
};
const SceneSpec& Spec() {
    static const SceneSpec spec;
    return spec;
}

// A ball's arc: 1-unit legs along +z, starting over after 8.
float Advance(float t, float dt) {
    t += dt * 2.0f;
    return t >= 8 ? t - 8 : t;
}
Vec3 ArcPoint(Vec3 origin, float t) {
    float leg = std::floor(t), f = t - leg;
    return origin + Vec3{0, std::sin(f * kPi) * 0.3f, leg + f};
}

// ---- ours ----

struct TimedWorld : PhysicsWorld {
    double ns = 0;
    void Step(float dt) override {
        auto t0 = Clock::now();
        PhysicsWorld::Step(dt);
        ns += double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
    }
};

struct Spin : Component {
    float speed = 180;
    Vec3 axis{0, 1, 0};
    void Update() override { node().localRotation = Quat::AngleAxis(speed * Time::time(), axis); }
};

struct Fly : Component {
    Vec3 origin;
    float t = 0;
    void Update() override {
        t = Advance(t, Time::deltaTime());
        node().SetPosition(ArcPoint(origin, t));
    }
};

struct NoticeCounter : Component {
    long long hits = 0;
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

class OursSide {
public:
    OursSide() {
        EngineConfig config;
        config.seed = 1;
        engine_ = std::make_unique<Engine>(std::move(config));
        world_ = &static_cast<TimedWorld&>(engine_->InstallSystem(SystemSlot::Physics, std::make_unique<TimedWorld>()));
        engine_->scenes().Register(0, "bench", [](Scene& s) {
            for (const Bar& b : Spec().bars) {
                Node& pivot = s.CreateNode("pivot");
                pivot.localPosition = b.pivot;
                auto& spin = pivot.AddComponent<Spin>();
                spin.speed = b.speed;
                spin.axis = b.axis;
                Node& bar = s.CreateNode("bar", &pivot);
                bar.layer = 12;
                if (b.capsule) {
                    auto& c = bar.AddComponent<CapsuleCollider>();
                    c.direction = 0;
                    c.radius = 0.01f;
                    c.height = 0.8f;
                } else {
                    bar.AddComponent<BoxCollider>().size = {0.8f, 0.02f, 0.02f};
                }
            }
            for (const Box& b : Spec().boxes) {
                Node& box = s.CreateNode("box");
                box.localPosition = b.centre;
                box.layer = 11;
                box.AddComponent<BoxCollider>().size = {0.3f, 0.05f, 0.3f};
            }
            for (const Ball& b : Spec().balls) {
                Node& ball = s.CreateNode("ball");
                ball.layer = 10;
                ball.AddComponent<Rigidbody>().useGravity = false;
                ball.AddComponent<SphereCollider>().radius = kBallRadius;
                auto& fly = ball.AddComponent<Fly>();
                fly.origin = b.origin;
                fly.t = b.t;
                ball.AddComponent<NoticeCounter>();
            }
        });
        engine_->scenes().LoadSceneNow(0);
        for (int i = 0; i < kWarmFrames; ++i) Frame();
    }

    // The physics step's nanoseconds in this frame.
    double Frame() {
        double before = world_->ns;
        engine_->Frame(kFrame);
        return world_->ns - before;
    }

private:
    std::unique_ptr<Engine> engine_;
    TimedWorld* world_ = nullptr;
};

// ---- Bullet ----

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }

// The bars' and boxes' shapes, shared by both Bullet worlds.
struct BulletShapes {
    btSphereShape ball{kBallRadius};
    btBoxShape bar{btVector3(0.4f, 0.01f, 0.01f)};
    btCapsuleShapeX capsule{0.01f, 0.8f - 2 * 0.01f};  // height between the caps' centres
    btBoxShape box{btVector3(0.15f, 0.025f, 0.15f)};

    BulletShapes() {
        bar.setMargin(0.001f);
        box.setMargin(0.001f);
    }
    btCollisionShape* BarShape(const Bar& b) { return b.capsule ? static_cast<btCollisionShape*>(&capsule) : &bar; }
};

btTransform BarPose(const Bar& b, float time) {
    Quat q = Quat::AngleAxis(b.speed * time, b.axis);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(b.pivot));
}

// Closest hit of a ball's sweep, not counting the ball itself.
struct SweepHit : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    SweepHit(const btVector3& from, const btVector3& to, const btCollisionObject* me)
        : ClosestConvexResultCallback(from, to), self(me) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject) != self &&
               ClosestConvexResultCallback::needsCollision(proxy);
    }
};

class BulletCollisionSide {
public:
    BulletCollisionSide() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_) {
        const SceneSpec& spec = Spec();
        bars_.resize(spec.bars.size());
        for (size_t i = 0; i < bars_.size(); ++i) Add(bars_[i], shapes_.BarShape(spec.bars[i]), BarPose(spec.bars[i], 0));
        boxes_.resize(spec.boxes.size());
        for (size_t i = 0; i < boxes_.size(); ++i)
            Add(boxes_[i], &shapes_.box, btTransform(btQuaternion::getIdentity(), Bt(spec.boxes[i].centre)));
        balls_.resize(spec.balls.size());
        t_.resize(spec.balls.size());
        for (size_t i = 0; i < balls_.size(); ++i) {
            t_[i] = spec.balls[i].t;
            Add(balls_[i], &shapes_.ball, btTransform(btQuaternion::getIdentity(), Bt(ArcPoint(spec.balls[i].origin, t_[i]))));
        }
        poses_.resize(bars_.size());
        targets_.resize(balls_.size());
        for (int i = 0; i < kWarmFrames; ++i) Frame();
    }
    ~BulletCollisionSide() {
        for (auto* list : {&bars_, &boxes_, &balls_})
            for (btCollisionObject& o : *list) world_.removeCollisionObject(&o);
    }

    double Frame() {
        const SceneSpec& spec = Spec();
        time_ += kFrame;
        for (size_t i = 0; i < bars_.size(); ++i) poses_[i] = BarPose(spec.bars[i], time_);
        for (size_t i = 0; i < balls_.size(); ++i) {
            t_[i] = Advance(t_[i], kFrame);
            targets_[i] = Bt(ArcPoint(spec.balls[i].origin, t_[i]));
        }
        auto t0 = Clock::now();
        for (size_t i = 0; i < bars_.size(); ++i) bars_[i].setWorldTransform(poses_[i]);
        world_.updateAabbs();
        for (size_t i = 0; i < balls_.size(); ++i) {
            btCollisionObject& ball = balls_[i];
            btTransform from = ball.getWorldTransform(), to(btQuaternion::getIdentity(), targets_[i]);
            SweepHit hit(from.getOrigin(), to.getOrigin(), &ball);
            world_.convexSweepTest(&shapes_.ball, from, to, hit);
            hits_ += hit.hasHit();
            ball.setWorldTransform(to);
        }
        return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
    }
    long long hits() const { return hits_; }

private:
    void Add(btCollisionObject& o, btCollisionShape* shape, const btTransform& pose) {
        o.setCollisionShape(shape);
        o.setWorldTransform(pose);
        world_.addCollisionObject(&o);
    }

    BulletShapes shapes_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    std::vector<btCollisionObject> bars_, boxes_, balls_;
    std::vector<float> t_;
    std::vector<btTransform> poses_;
    std::vector<btVector3> targets_;
    float time_ = 0;
    long long hits_ = 0;
};

class BulletDynamicsSide {
public:
    BulletDynamicsSide() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, 0, 0));
        const SceneSpec& spec = Spec();
        for (const Bar& b : spec.bars) {
            btRigidBody& body = Add(0, shapes_.BarShape(b), BarPose(b, 0));
            body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setActivationState(DISABLE_DEACTIVATION);
            bars_.push_back(&body);
        }
        for (const Box& b : spec.boxes) Add(0, &shapes_.box, btTransform(btQuaternion::getIdentity(), Bt(b.centre)));
        for (const Ball& b : spec.balls) {
            t_.push_back(b.t);
            btRigidBody& body = Add(1, &shapes_.ball, btTransform(btQuaternion::getIdentity(), Bt(ArcPoint(b.origin, b.t))));
            body.setCcdMotionThreshold(kBallRadius);
            body.setCcdSweptSphereRadius(kBallRadius);
            body.setActivationState(DISABLE_DEACTIVATION);
            balls_.push_back(&body);
        }
        poses_.resize(bars_.size());
        velocities_.resize(balls_.size());
        for (int i = 0; i < kWarmFrames; ++i) Frame();
    }
    ~BulletDynamicsSide() {
        for (auto& body : bodies_) world_.removeRigidBody(body.get());
    }

    double Frame() {
        const SceneSpec& spec = Spec();
        time_ += kFrame;
        for (size_t i = 0; i < bars_.size(); ++i) poses_[i] = BarPose(spec.bars[i], time_);
        for (size_t i = 0; i < balls_.size(); ++i) {
            t_[i] = Advance(t_[i], kFrame);
            btVector3 target = Bt(ArcPoint(spec.balls[i].origin, t_[i]));
            velocities_[i] = (target - balls_[i]->getWorldTransform().getOrigin()) / kFrame;
        }
        auto t0 = Clock::now();
        for (size_t i = 0; i < bars_.size(); ++i) bars_[i]->getMotionState()->setWorldTransform(poses_[i]);
        for (size_t i = 0; i < balls_.size(); ++i) balls_[i]->setLinearVelocity(velocities_[i]);
        world_.stepSimulation(kFrame, 0);
        return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - t0).count());
    }

private:
    btRigidBody& Add(float mass, btCollisionShape* shape, const btTransform& pose) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        motions_.push_back(std::make_unique<btDefaultMotionState>(pose));
        bodies_.push_back(std::make_unique<btRigidBody>(mass, motions_.back().get(), shape, inertia));
        world_.addRigidBody(bodies_.back().get());
        return *bodies_.back();
    }

    BulletShapes shapes_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btRigidBody*> bars_, balls_;
    std::vector<float> t_;
    std::vector<btTransform> poses_;
    std::vector<btVector3> velocities_;
    float time_ = 0;
};

template <class Side>
void RunSide(benchmark::State& state) {
    Side side;
    double ns = 0;
    long long hitsBefore = 0;
    if constexpr (requires { side.hits(); }) hitsBefore = side.hits();
    for (auto _ : state) ns += side.Frame();
    state.counters["physics_ns_per_frame"] = ns / double(state.iterations());
    // How often a sweep meets something: the scene is busy, not empty.
    if constexpr (requires { side.hits(); })
        state.counters["sweep_hits_per_frame"] = double(side.hits() - hitsBefore) / double(state.iterations());
}
void BM_Ours(benchmark::State& state) { RunSide<OursSide>(state); }
void BM_BulletCollisionWorld(benchmark::State& state) { RunSide<BulletCollisionSide>(state); }
void BM_BulletDynamicsWorld(benchmark::State& state) { RunSide<BulletDynamicsSide>(state); }
BENCHMARK(BM_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletCollisionWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletDynamicsWorld)->Unit(benchmark::kMicrosecond);

template <class Side>
double TimeFrames(Side& side, int frames) {
    double ns = 0;
    for (int f = 0; f < frames; ++f) ns += side.Frame();
    return ns / frames;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

void Interleaved() {
    constexpr int kRepetitions = 21;
    constexpr int kFrames = 200;
    OursSide ours;
    BulletCollisionSide collision;
    BulletDynamicsSide dynamics;
    std::vector<double> o, c, d, rc, rd;
    for (int r = 0; r < kRepetitions; ++r) {
        double t[3] = {};
        for (int k = 0; k < 3; ++k) {
            switch ((r + k) % 3) {
                case 0: t[0] = TimeFrames(ours, kFrames); break;
                case 1: t[1] = TimeFrames(collision, kFrames); break;
                default: t[2] = TimeFrames(dynamics, kFrames); break;
            }
        }
        o.push_back(t[0]);
        c.push_back(t[1]);
        d.push_back(t[2]);
        rc.push_back(t[1] / t[0]);
        rd.push_back(t[2] / t[0]);
    }
    std::printf("ours_physics_ns_per_frame: median %.0f min %.0f\n", Median(o), Min(o));
    std::printf("bullet_collision_ns_per_frame: median %.0f min %.0f\n", Median(c), Min(c));
    std::printf("bullet_dynamics_ns_per_frame: median %.0f min %.0f\n", Median(d), Min(d));
    std::printf("ratio_vs_bullet_collision: %.2f\n", Median(rc));
    std::printf("ratio_vs_bullet_dynamics: %.2f\n", Median(rd));
}
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Interleaved();
    return 0;
}
