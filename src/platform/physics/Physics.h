#pragma once
#include <cstdint>

#include "common/Vec3.h"
#include "platform/scene/EngineService.h"

// Physics settings that are part of the authored project rather than of a
// scene: gravity and the layer-collision matrix. They survive scene loads;
// the matrix is the engine's (a new engine starts with every pair meeting).
class Physics {
public:
    static inline thread_local Vec3 gravity{0, -9.81f, 0};  // per thread, like its engine

    static constexpr int kLayerCount = 32;

    // Whether colliders on layers a and b meet (contacts, triggers, and the
    // dynamics of resting bodies). The matrix is symmetric and starts with
    // every pair meeting. Layers outside [0, 32) always meet.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Bit b set: layer a ignores layer b (0 for a layer outside [0, 32)).
    static uint32_t IgnoredLayers(int a);
    // Every pair meets again (content reload).
    static void ResetLayerCollisions();
};

// The engine's layer-collision matrix behind the functions above: bit b of
// row a set means layers a and b ignore each other.
struct LayerCollisionMatrix : EngineService<LayerCollisionMatrix> {
    uint32_t ignore[Physics::kLayerCount] = {};
};
