#pragma once
#include "common/Quat.h"
#include "common/Vec3.h"

class Node;

// What a collider's world placement was computed from: the local position,
// rotation and scale of its node and of every ancestor, and the collider's
// own centre. When none of them changed (bit for bit) since the last
// computation, the cached world centre, rotation and lossy scale are exactly
// what the node would give again, so the parent-chain matrix products are
// skipped. Game code writes the local fields directly, so the only safe
// signal is comparing them.
struct PlacementCache {
    static constexpr int kMaxDepth = 8;  // deeper chains are always recomputed

    struct Level {
        const Node* node;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    Level levels[kMaxDepth];
    int depth = -1;   // levels in use; -1 when nothing is cached
    Vec3 center;      // the collider's centre at the time
    Vec3 rootOffset;  // a root node's: world centre less its position
    Vec3 worldCenter;
    Quat worldRotation;
    Vec3 lossyScale;
};
