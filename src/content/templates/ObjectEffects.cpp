/*
 * Creates particle effects from a table of presets: Add looks up the row for a kind, puts a
 * ParticleSystem on a new child node and copies the row into it. The system is returned so the
 * caller can keep or adjust it.
 */
#include "content/templates/ObjectEffects.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace ObjectEffects {
namespace {
// PresetOf fills this by position, so reordering the fields means reordering the values in every
// row. A row's `a` and `b` are the two ends of its random colour range.
struct Preset {
    int burst;
    ParticleSystem::Range lifetime, speed, size;
    Color a, b;
    float gravity;
    ParticleSystem::ShapeKind shape;
    // Given only for the cone rows; the sphere and hemisphere rows pass 0.
    float coneAngle;
};

Preset PresetOf(Kind kind) {
    using S = ParticleSystem::ShapeKind;
    switch (kind) {
        case Kind::Jump:
            return {10, {0.3f, 0.5f}, {0.3f, 0.6f}, {0.008f, 0.016f}, {1, 1, 1, 1}, {1, 0.95f, 0.7f, 1}, 0.1f, S::Cone, 40};
        case Kind::Spikes:
            return {12, {0.3f, 0.5f}, {0.4f, 0.7f}, {0.008f, 0.016f}, {1, 0.4f, 0.3f, 1}, {1, 0.8f, 0.3f, 1}, 0.1f, S::Cone, 50};
        case Kind::Landing:
            return {12, {0.4f, 0.6f}, {0.3f, 0.5f}, {0.01f, 0.02f}, {1, 1, 1, 1}, {1, 0.9f, 0.6f, 1}, 0.3f, S::Hemisphere, 0};
        case Kind::Finish:
            return {14, {0.4f, 0.7f}, {0.4f, 0.7f}, {0.012f, 0.024f}, {1, 0.9f, 0.3f, 1}, {1, 1, 1, 1}, 0.3f, S::Hemisphere, 0};
        case Kind::Stars:
            return {24, {0.6f, 0.9f}, {0.5f, 0.9f}, {0.015f, 0.03f}, {1, 0.85f, 0.2f, 1}, {1, 1, 0.7f, 1}, 0.2f, S::Sphere, 0};
        case Kind::Confetti:
            return {80, {1.2f, 1.8f}, {0.8f, 1.4f}, {0.015f, 0.03f}, {1, 0.35f, 0.5f, 1}, {0.3f, 0.8f, 1, 1}, 0.4f, S::Cone, 35};
        case Kind::GemPickup:
            return {16, {0.3f, 0.6f}, {0.3f, 0.6f}, {0.01f, 0.02f}, {0.3f, 0.9f, 1, 1}, {1, 1, 1, 1}, 0, S::Sphere, 0};
    }
    // Reached only by a value with no case above; the burst is then 0, so a new Kind needs its own
    // row.
    return {};
}
}  // namespace

ParticleSystem& Add(Node& parent, Kind kind, const char* name) {
    const Preset p = PresetOf(kind);
    Node& n = parent.scene().CreateNode(name, &parent);
    auto& ps = n.AddComponent<ParticleSystem>();
    ps.burstCount = p.burst;
    // Leaves room for three bursts at once: Confetti, with 80 particles, gets a limit of 240.
    ps.maxParticles = p.burst * 3;
    ps.startLifetime = p.lifetime;
    ps.startSpeed = p.speed;
    ps.startSize = p.size;
    ps.startColor.mode = ParticleSystem::ColorMode::RandomBetweenTwo;
    ps.startColor.color = p.a;
    ps.startColor.color2 = p.b;
    ps.gravityModifier = p.gravity;
    ps.shape = p.shape;
    ps.shapeRadius = 0.01f;
    ps.coneAngle = p.coneAngle;
    // Lasts as long as the longest-lived particle, 0.5 for Jump and 1.8 for Confetti.
    ps.duration = p.lifetime.max;
    return ps;
}

}  // namespace ObjectEffects
