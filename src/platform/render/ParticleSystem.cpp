#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include "common/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

namespace {
// Each system gets its own stream, so effects never draw from the engine's
// generator (which gameplay uses) and runs repeat exactly.
thread_local uint64_t g_nextStream = 1;

template <class F>
void ForSelfAndChildren(Node& node, bool withChildren, F&& f);

// Out of line, so that a node without children (most effects) pays for no
// recursion's saved registers.
template <class F>
[[gnu::noinline]] void ForChildren(const Node& node, F& f) {
    for (Node* child : node.children()) ForSelfAndChildren(*child, true, f);
}

template <class F>
void ForSelfAndChildren(Node& node, bool withChildren, F&& f) {
    if (auto* ps = node.GetComponent<ParticleSystem>()) f(*ps);
    if (withChildren && !node.children().empty()) ForChildren(node, f);
}

// Keeps q as the step rotation for frames of dt seconds.
void SetStep(ParticleSystem::Particle& p, Quat q, float dt) {
    p.stepTurn[0] = q;
    p.stepTurn[1] = {q.w, -q.z, q.y, -q.x};
    p.stepTurn[2] = {q.z, q.w, -q.x, -q.y};
    p.stepTurn[3] = {-q.y, q.x, q.w, -q.z};
    p.stepDt = dt;
}

// Ages every particle by dt and moves and turns those still alive, in place.
// Returns how many are alive.
template <bool kTurns>
size_t StepParticles(ParticleSystem::Particle* ps, size_t count, float dt, Vec3 gravityStep, float keep) {
#if defined(__GNUC__) || defined(__clang__)
    // The same per-component operations as the Vec3 form below, on four
    // lanes; the padding lane computes zeros.
    using F4 = float __attribute__((vector_size(16)));
    static_assert(sizeof(Quat) == sizeof(F4));
    using Particle = ParticleSystem::Particle;
    static_assert(offsetof(Particle, positionPad) == offsetof(Particle, position) + sizeof(Vec3));
    static_assert(offsetof(Particle, velocityPad) == offsetof(Particle, velocity) + sizeof(Vec3));
    // Particles are 16-byte aligned, and so is each vector in them.
    const auto lanes = [](Particle& p, size_t offset) {
        return static_cast<char*>(__builtin_assume_aligned(reinterpret_cast<char*>(&p) + offset, 16));
    };
    const F4 gravity4 = {gravityStep.x, gravityStep.y, gravityStep.z, 0};
    const F4 keep4 = {keep, keep, keep, keep};
    const F4 dt4 = {dt, dt, dt, dt};
#endif
    size_t live = 0;
    for (size_t i = 0; i < count; ++i) {
        ParticleSystem::Particle& p = ps[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
#if defined(__GNUC__) || defined(__clang__)
        F4 velocity, position;
        __builtin_memcpy(&velocity, lanes(p, offsetof(Particle, velocity)), sizeof velocity);
        __builtin_memcpy(&position, lanes(p, offsetof(Particle, position)), sizeof position);
        velocity = (velocity + gravity4) * keep4;
        position = position + velocity * dt4;
        __builtin_memcpy(lanes(p, offsetof(Particle, velocity)), &velocity, sizeof velocity);
        __builtin_memcpy(lanes(p, offsetof(Particle, position)), &position, sizeof position);
#else
        p.velocity = (p.velocity + gravityStep) * keep;
        p.position += p.velocity * dt;
#endif
        if constexpr (kTurns) {
            if (p.stepDt != dt) SetStep(p, Quat::Euler(p.spin * dt), dt);
#if defined(__GNUC__) || defined(__clang__)
            // Quat's product as written in its lane form, with each term's
            // sign flips moved from the product onto the step's factor (the
            // same exact negation) and its shuffle done once per step.
            F4 a, w, x, y, z;
            __builtin_memcpy(&a, lanes(p, offsetof(Particle, rotation)), sizeof a);
            __builtin_memcpy(&w, lanes(p, offsetof(Particle, stepTurn)), sizeof w);
            __builtin_memcpy(&x, lanes(p, offsetof(Particle, stepTurn) + sizeof(Quat)), sizeof x);
            __builtin_memcpy(&y, lanes(p, offsetof(Particle, stepTurn) + 2 * sizeof(Quat)), sizeof y);
            __builtin_memcpy(&z, lanes(p, offsetof(Particle, stepTurn) + 3 * sizeof(Quat)), sizeof z);
            const F4 turned = __builtin_shufflevector(a, a, 3, 3, 3, 3) * w + __builtin_shufflevector(a, a, 0, 0, 0, 0) * x +
                              __builtin_shufflevector(a, a, 1, 1, 1, 1) * y + __builtin_shufflevector(a, a, 2, 2, 2, 2) * z;
            __builtin_memcpy(lanes(p, offsetof(Particle, rotation)), &turned, sizeof turned);
#else
            p.rotation = p.rotation * p.stepTurn[0];
#endif
        }
        ++live;
    }
    return live;
}
}  // namespace

ParticleSystem::~ParticleSystem() { RenderWorld::Get().particleSystems.Remove(slot_); }

void ParticleSystem::Awake() {
    rng_.Seed(0x9e3779b97f4a7c15ULL, g_nextStream++);
    EnsurePool();
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() { RenderWorld::Get().particleSystems.Add(this, slot_); }
void ParticleSystem::OnDisable() { RenderWorld::Get().particleSystems.Remove(slot_); }

// Room for half as many again as can live: the dead wait there until the
// pool fills or they are as many as the living, so that a survivor moves
// down once per several deaths.
void ParticleSystem::EnsurePool() {
    const size_t slots = size_t(std::max(0, maxParticles)) * 3 / 2;
    if (particles_.capacity() < slots) particles_.reserve(slots);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(node(), withChildren, [](ParticleSystem& ps) {
        ps.SetUpdateIdle(false);
        ps.playing_ = true;
        ps.playTime_ = 0;
        ps.emitDebt_ = 0;
        ps.Emit(ps.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(node(), withChildren, [](ParticleSystem& ps) { ps.playing_ = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(node(), withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        ps.liveCount_ = 0;
    });
}

void ParticleSystem::SetStartColor(Color c) {
    startColor.mode = ColorMode::Fixed;
    startColor.color = c;
}

void ParticleSystem::SetStartColorFromGradient(const ColorGradient& g) {
    startColor.mode = ColorMode::RandomFromGradient;
    startColor.gradient = g;
}

Color ParticleSystem::SampleStartColor() {
    switch (startColor.mode) {
        case ColorMode::Fixed: return startColor.color;
        case ColorMode::RandomBetweenTwo:
            return Color::Lerp(startColor.color, startColor.color2, rng_.NextFloatInclusive());
        case ColorMode::RandomFromGradient: return startColor.gradient.Evaluate(rng_.NextFloatInclusive());
    }
    return startColor.color;
}

// A direction in the node's space and a start offset within the shape.
Vec3 ParticleSystem::SampleDirection(Vec3& offset) {
    Vec3 dir;
    if (shape == ShapeKind::Cone) {
        float a = coneAngle * Mathf::Deg2Rad * std::sqrt(rng_.NextFloatInclusive());
        float phi = rng_.NextFloatInclusive() * 2 * Mathf::PI;
        dir = {std::sin(a) * std::cos(phi), std::cos(a), std::sin(a) * std::sin(phi)};
    } else {
        // Uniform on the sphere.
        float z = rng_.NextFloatInclusive() * 2 - 1;
        float phi = rng_.NextFloatInclusive() * 2 * Mathf::PI;
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        dir = {r * std::cos(phi), z, r * std::sin(phi)};
        if (shape == ShapeKind::Hemisphere) dir.y = std::fabs(dir.y);
    }
    offset = dir * (shapeRadius * rng_.NextFloatInclusive());
    return dir;
}

void ParticleSystem::Emit(int count) {
    // A full pool or an empty burst (a stream's frame without a whole
    // particle) leaves the node's placement unread.
    if (count <= 0 || liveCount_ >= maxParticles) return;
    EnsurePool();
    SetUpdateIdle(false);
    Vec3 origin = node().Position();
    Quat rot = node().Rotation();
    for (int i = 0; i < count && liveCount_ < maxParticles; ++i) {
        if (particles_.size() == particles_.capacity()) DropDead();  // room without growing
        Particle& p = particles_.emplace_back();  // filled in place: no copy of the whole particle
        Vec3 offset;
        Vec3 dir = rot * SampleDirection(offset);
        p.position = origin + rot * offset;
        p.velocity = dir * startSpeed.Sample(rng_);
        p.lifetime = std::max(0.01f, startLifetime.Sample(rng_));
        p.size = startSize.Sample(rng_);
        p.color = SampleStartColor();
        if (randomRotation) {
            p.rotation = Quat::Euler(rng_.NextFloatInclusive() * 360, rng_.NextFloatInclusive() * 360,
                                     rng_.NextFloatInclusive() * 360);
            p.spin = Vec3(rng_.NextFloatInclusive() - 0.5f, rng_.NextFloatInclusive() - 0.5f,
                          rng_.NextFloatInclusive() - 0.5f) * 720.0f;
        }
        ++liveCount_;
    }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime() * simulationSpeed); }

void ParticleSystem::Simulate(float dt) {
    // Not a number, too, leaves the particles as they are: a dead particle
    // must never age back below its lifetime.
    if (!(dt > 0)) return;
    if (!playing_ && liveCount_ == 0) {
        SetUpdateIdle(true);  // until a Play or an Emit
        return;
    }
    if (playing_) {
        playTime_ += dt;
        if (rateOverTime > 0) {
            emitDebt_ += rateOverTime * dt;
            int n = int(emitDebt_);
            emitDebt_ -= float(n);
            Emit(n);
        }
        if (!looping && playTime_ >= duration) playing_ = false;
    }
    const Vec3 gravity = Vec3(0, -9.81f * gravityModifier, 0);
    const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1.0f;
    const size_t count = particles_.size();
    const size_t live = randomRotation ? StepParticles<true>(particles_.data(), count, dt, gravity * dt, keep)
                                       : StepParticles<false>(particles_.data(), count, dt, gravity * dt, keep);
    liveCount_ = int(live);
    if (live == 0) particles_.clear();
    else if (count - live >= live) DropDead();
}

void ParticleSystem::DropDead() {
    auto alive = [](const Particle& p) { return p.Alive(); };
    auto firstDead = std::find_if_not(particles_.begin(), particles_.end(), alive);
    if (firstDead == particles_.end()) return;
    particles_.erase(std::remove_if(firstDead, particles_.end(), std::not_fn(alive)), particles_.end());
}
