#pragma once
#include <cstdint>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "platform/physics/WorldShape.h"

class Node;

// Which collider class a slot holds, so its dimension fields are read
// without a virtual call; Other is never filled from the cache.
enum class ColliderClass : uint8_t { Other, Sphere, Box, Capsule };

// The bits of a collider's own dimension fields: a sphere's radius, a box's
// size, a capsule's radius, height and direction; the rest is zero.
struct ShapeFields {
    uint32_t bits[4] = {};
};

// What a collider's world placement was computed from. Game code writes the
// local fields directly, so the only safe signal is comparing them: a root
// node's rotation and scale are compared here (its position only adds), a
// child node's chain through its world generation (Node::WorldGeneration).
// When they are the same, the cached world centre, rotation and lossy scale
// are exactly what the node would give again. The shape's dimensions depend
// on nothing but the collider's fields and the lossy scale, so they are kept
// while both have the bits they were filled from.
struct PlacementCache {
    const Node* node = nullptr;  // null when nothing is cached
    bool root = false;
    ColliderClass kind = ColliderClass::Other;
    bool filled = false;      // `shape` holds dimensions for `fields` at `lossyScale`
    ShapeFields fields;       // the collider's dimension fields when filled
    uint64_t generation = 0;  // a child node's world generation at the time
    Vec3 center;              // the collider's centre at the time
    Vec3 position;            // a root node's local position, rotation and scale at the time
    Quat rotation;
    Vec3 scale;
    Vec3 rootOffset;  // a root node's: world centre less its position
    Vec3 lossyScale;
    // The last shape placed: its frame is the world centre and rotation.
    WorldShape shape;
};
