#pragma once
#include <cstdint>

#include "platform/physics/ShapeMotion.h"
#include "platform/physics/ShapeQueries.h"

class Collider;
class Rigidbody;

// The world's record of one registered collider.
struct ColliderProxy {
    Collider* collider = nullptr;  // null: free slot
    uint32_t id = 0;               // unique per registration; names the collider in pair keys
    int body = -1;                 // slot of the attached body, -1 for a static collider
    int layer = 0;
    bool trigger = false;
    bool fresh = true;  // new since the last step (or teleported): no sweep from an old place
    bool moved = false;
    // These two share the record's first cache line with the fields above,
    // which is all a settled static collider's step reads of it.
    bool settled = false;     // motion and bounds were last set for a static collider standing still
    float settledOffset = 0;  // the contact offset they were grown by
    ShapeMotion motion;       // from the placement at the last step to the one now
    Vec3 prevLo, prevHi;      // prev().Bounds()
    Vec3 curLo, curHi;        // cur().Bounds()
    Vec3 lo, hi;              // bounds over the step's motion

    const WorldShape& prev() const { return motion.from(); }
    const WorldShape& cur() const { return motion.to(); }
};

struct BodyRecord {
    Rigidbody* rb = nullptr;  // null: free slot
    int sphere = -1;          // proxy the dynamics simulate for this body
    bool teleported = false;  // the game moved a simulated body this frame
    bool awake = false;       // simulated and not sleeping, as this step's PrepareBodies left it
    bool supported = false;   // scratch: touches something solid
};

struct CandidatePair {
    int a, b;  // proxy slots
};

// Two colliders touching during a step.
struct TouchRecord {
    uint64_t key;  // both ids, smaller first
    int a, b;
    uint32_t idA, idB;
    bool trigger;
    bool fromDynamics;
    Vec3 point;
    Vec3 normal;            // from b towards a
    Vec3 relativeVelocity;  // a minus b
};

inline uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}
