/*
 * Drives particle systems by whole frames or by direct Simulate calls and checks counts, colours,
 * positions and order. Play emits a burst into a pool of limited size, later steps age and move
 * the particles, and iteration shows the living ones from oldest to newest. Several tests lean on
 * that order, either to pair particles before and after a step or to find the newest. The random
 * draws come from the fixture's seed, so a run repeats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace {
// Equal lifetime bounds make every particle die in the same step, and zero gravity keeps the
// motion simple. Tests that need a spread or a pull override these fields before Play.
ParticleSystem& MakeSystem(Scene& s, int burst, float lifetime) {
    Node& n = s.CreateNode("fx");
    auto& ps = n.AddComponent<ParticleSystem>();
    ps.burstCount = burst;
    ps.startLifetime = {lifetime, lifetime};
    ps.gravityModifier = 0;
    return ps;
}

TEST(ParticleSystem, BurstIsCappedByThePoolAndDiesAfterItsLifetime) {
    EngineFixture f;
    ParticleSystem& ps = MakeSystem(f.scene(), 30, 0.5f);
    // The burst asks for 30, so 10 of them find no room.
    ps.maxParticles = 20;
    ps.duration = 0.5f;  // no emission after the burst
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 20);
    f.Frames(29);  // 29/60 s < 0.5 s
    EXPECT_EQ(ps.particleCount(), 20);
    // Now 31/60 s, about 0.517 s, which is past the lifetime.
    f.Frames(2);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(ParticleSystem, SimulationSpeedScalesEffectTime) {
    EngineFixture f;
    ParticleSystem& ps = MakeSystem(f.scene(), 5, 0.5f);
    ps.simulationSpeed = 2;
    ps.Play();
    f.Frames(16);  // 16/60 s at double speed > 0.5 s
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, RandomStartColoursComeFromTheGradient) {
    EngineFixture f;
    ParticleSystem& ps = MakeSystem(f.scene(), 50, 1);
    ps.SetStartColorFromGradient(ColorGradient::TwoColors(Color(1, 0, 0), Color(0, 0, 1)));
    ps.Play();
    bool mostlyRed = false, mostlyBlue = false;
    for (const auto& p : ps.particles()) {
        // Between pure red and pure blue, one channel falls as the other rises, so their sum stays
        // 1 at any point of the gradient.
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-4);
        EXPECT_EQ(p.color.g, 0);
        mostlyRed |= p.color.r > 0.8f;
        mostlyBlue |= p.color.b > 0.8f;
    }
    EXPECT_TRUE(mostlyRed && mostlyBlue) << "colours spread over the gradient";
    ps.SetStartColor(Color(0, 1, 0));
    // The first 50 are still alive, so the new burst joins them in the pool.
    ps.Play();
    Color newest;
    // Iteration runs oldest first, so the colour left after the loop belongs to the last particle
    // emitted.
    for (const auto& p : ps.particles()) newest = p.color;
    EXPECT_EQ(newest, Color(0, 1, 0));
}

TEST(ParticleSystem, ParticlesStayInTheWorldWhenTheEmitterMovesOrIsDetached) {
    EngineFixture f;
    Node& parent = f.scene().CreateNode("gem");
    parent.localPosition = Vec3(5, 0, 0);
    Node& fx = f.scene().CreateNode("fx", &parent);
    auto& ps = fx.AddComponent<ParticleSystem>();
    // With no speed, radius or gravity, each particle is born exactly at the emitter's world
    // position (5, 0, 0) and has no reason of its own to leave it.
    ps.startSpeed = {0, 0};
    ps.shapeRadius = 0;
    ps.gravityModifier = 0;
    ps.Play();
    // Detached, then both nodes moved: a particle stored relative to either node would be dragged
    // away from (5, 0, 0).
    fx.SetParent(nullptr, true);
    parent.localPosition = Vec3(-5, 0, 0);
    fx.localPosition = Vec3(0, 9, 0);
    f.Frames(3);
    for (const auto& p : ps.particles()) EXPECT_NEAR(Vec3::Distance(p.position, Vec3(5, 0, 0)), 0, 1e-4);
}

TEST(ParticleSystem, PlayAndClearReachChildSystems) {
    EngineFixture f;
    ParticleSystem& parent = MakeSystem(f.scene(), 4, 1);
    Node& childNode = f.scene().CreateNode("child", &parent.node());
    auto& child = childNode.AddComponent<ParticleSystem>();
    child.burstCount = 3;
    // Only the parent is played, yet the child emits its own burst of 3.
    parent.Play();
    EXPECT_EQ(child.particleCount(), 3);
    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_EQ(parent.particleCount(), 0);
}

template <class T>
bool SameBits(const T& a, const T& b) {
    // Stricter than ==, which treats 0.0 and -0.0 as equal. It suits types without padding, whose
    // stray bytes would be compared too.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Each step must give every survivor exactly the bits of the plain Vec3 and
// Quat formulas, keep survivors in order, and redo a cached spin step when
// the frame time changes.
TEST(ParticleSystem, StepMatchesThePlainFormulasBitForBitAndKeepsOrder) {
    EngineFixture f;
    ParticleSystem& ps = MakeSystem(f.scene(), 9, 1);
    // The spread lets some particles die during the four steps, 0.111 s in total, while others
    // outlive them.
    ps.startLifetime = {0.01f, 0.3f};
    ps.gravityModifier = 0.7f;
    ps.drag = 0.5f;
    ps.Play();
    int died = 0;
    // The repeated 0.03 can reuse a cached spin step; 0.021 and the return to 0.03 must each
    // compute it afresh.
    for (float dt : {0.03f, 0.03f, 0.021f, 0.03f}) {
        // A copy is needed because Simulate changes the pool that particles() walks.
        std::vector<ParticleSystem::Particle> before(ps.particles().begin(), ps.particles().end());
        ps.Simulate(dt);
        std::vector<ParticleSystem::Particle> after(ps.particles().begin(), ps.particles().end());
        ASSERT_EQ(int(after.size()), ps.particleCount());
        const Vec3 gravity = Vec3(0, -9.81f * ps.gravityModifier, 0);
        // The clamp stops strong drag from turning the velocity round. Here 1 - 0.5 * 0.03 keeps
        // 0.985 of it.
        const float keep = std::max(0.0f, 1 - ps.drag * dt);
        size_t next = 0;
        for (const auto& s : before) {
            // A particle dies in the step that brings its age up to its lifetime, equality
            // included.
            if (s.age + dt >= s.lifetime) {
                ++died;
                continue;
            }
            ASSERT_LT(next, after.size());
            // The index moves on only for survivors, so the dead leave no gap and a changed order
            // shows up as a mismatch.
            const auto& p = after[next++];
            // Gravity comes first, then drag, and the position below uses this new velocity.
            // Another order of operations would round differently and fail the bit comparison.
            const Vec3 velocity = (s.velocity + gravity * dt) * keep;
            EXPECT_TRUE(SameBits(p.age, s.age + dt));
            EXPECT_TRUE(SameBits(p.velocity, velocity));
            EXPECT_TRUE(SameBits(p.position, s.position + velocity * dt));
            EXPECT_TRUE(SameBits(p.rotation, s.rotation * Quat::Euler(s.spin * dt)));
            EXPECT_TRUE(SameBits(p.color, s.color)) << "the particle in this place is the one expected";
        }
        EXPECT_EQ(next, after.size());
    }
    // Guards against an empty proof: the steps must have produced both deaths and survivors.
    EXPECT_GT(died, 0);
    EXPECT_GT(ps.particleCount(), 0);
}

// The dead wait in the pool for a later compaction: bursts into a pool
// that holds them must still see only the living, oldest first, capped at
// maxParticles, and a frame time that is not a number revives none.
TEST(ParticleSystem, BurstsIntoAPoolWithDeadParticlesKeepTheLivingInOrder) {
    EngineFixture f;
    ParticleSystem& ps = MakeSystem(f.scene(), 6, 1);
    ps.maxParticles = 6;
    ps.startLifetime = {0.05f, 0.5f};
    ps.Play();
    for (int round = 0; round < 4; ++round) {
        while (ps.particleCount() > 4) ps.Simulate(0.02f);
        const int before = ps.particleCount();
        // Comparisons with NaN are false, so a death check could go either way; the step must
        // neither kill nor revive a particle.
        ps.Simulate(std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(ps.particleCount(), before);
        // At most 4 are alive, so the burst of 6 fills the 2 or more free places and drops the
        // rest.
        ps.Play();
        ASSERT_EQ(ps.particleCount(), 6) << round;
        int seen = 0;
        float olderAge = std::numeric_limits<float>::infinity();
        for (const auto& p : ps.particles()) {
            // This also fails for a NaN age, so the step above must not have spoilt the ages of
            // the living.
            EXPECT_LT(p.age, p.lifetime) << round;
            EXPECT_LE(p.age, olderAge) << round << " oldest first";
            olderAge = p.age;
            // Counted by walking, to show that iteration skips the dead just as particleCount()
            // does.
            ++seen;
        }
        EXPECT_EQ(seen, 6) << round;
    }
}
}  // namespace

// An idle system is passed over by the frame; played or emitted into by a
// component updated before it, it still advances in that same frame.
TEST(ParticleSystem, IdleSystemWokenEarlierInTheFrameAdvancesInIt) {
    // Wakes the target once from inside Update, either by Play or by Emit, then falls silent until
    // fire is set again.
    struct Trigger : Component {
        ParticleSystem* target = nullptr;
        bool viaEmit = false;
        bool fire = false;
        void Update() override {
            if (!fire) return;
            fire = false;
            if (viaEmit) target->Emit(3);
            else target->Play();
        }
    };
    for (bool viaEmit : {false, true}) {
        EngineFixture f;
        // Created before the system, so its Update comes first in the frame.
        auto& trigger = f.scene().CreateNode("trigger").AddComponent<Trigger>();
        ParticleSystem& ps = MakeSystem(f.scene(), 3, 1.0f);
        trigger.target = &ps;
        trigger.viaEmit = viaEmit;
        f.Frames(3);  // never played: idle
        trigger.fire = true;
        f.Frames(1);
        // The burst and the Emit call both make 3, so one check serves both ways of waking.
        ASSERT_EQ(ps.particleCount(), 3) << viaEmit;
        // An age above zero shows the system was stepped after the particles were emitted, in the
        // same frame.
        EXPECT_GT(ps.particles().begin()->age, 0.0f) << viaEmit;
    }
}
