#pragma once
#include <cstdint>

#include "common/Quat.h"
#include "common/Vec3.h"

class Node;
class SphereCollider;

// What a collider's world placement was computed from. Game code writes the
// local fields directly, so the only safe signal is comparing them: a root
// node's rotation and scale are compared here (its position only adds), a
// child node's chain through its world generation (Node::WorldGeneration).
// When they are the same, the cached world centre, rotation and lossy scale
// are exactly what the node would give again.
struct PlacementCache {
    const Node* node = nullptr;  // null when nothing is cached
    bool root = false;
    uint64_t generation = 0;  // a child node's world generation at the time
    Quat rotation;            // a root node's local rotation and scale at the time
    Vec3 scale;
    Vec3 center;      // the collider's centre at the time
    Vec3 rootOffset;  // a root node's: world centre less its position
    Vec3 worldCenter;
    Quat worldRotation;
    Vec3 lossyScale;
    // A root sphere's placed radius, kept while its collider's radius has
    // these bits: a ball moved by position alone then needs no shape filled.
    const SphereCollider* sphere = nullptr;  // null: not a sphere, or not filled yet
    float sphereRadius = 0;
    float placedRadius = 0;
};
