#pragma once
#include "common/Vec3.h"
#include "platform/scene/Component.h"

class PhysicsWorld;

// A body that moves. Two kinds, decided every step by its flags:
// - simulated (gravity on and not kinematic): physics owns its position and
//   rotation; it falls, bounces a little, rolls, comes to rest and sleeps.
//   Only its first sphere collider takes part in the dynamics.
// - driven (kinematic, or gravity off): the game moves its node by position
//   and physics never pushes it back. A driven body that is not kinematic
//   still drifts by `velocity` (zero unless the game sets it).
// Both kinds report contacts and triggers. The game writes the fields
// directly; writing velocity or moving the node wakes a sleeping body.
class Rigidbody : public Component {
public:
    Vec3 velocity;         // m/s, world
    Vec3 angularVelocity;  // rad/s, world; set by rolling contacts
    bool useGravity = true;
    bool isKinematic = false;
    float mass = 1.0f;
    float drag = 0.0f;          // linear damping per second
    float angularDrag = 0.05f;  // spin damping per second

    bool IsSimulated() const { return useGravity && !isKinematic; }
    bool IsSleeping() const { return sleeping_; }
    // In the physics world: enabled on an active node.
    bool IsRegistered() const { return slot_ >= 0; }
    void WakeUp();
    void Sleep();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class BodySolver;
    int slot_ = -1;
    bool sleeping_ = false;
    bool wasSimulated_ = false;
    bool written_ = false;  // the fields below hold what the last step wrote
    float slowTime_ = 0;
    Vec3 writtenPosition_, writtenVelocity_, writtenAngular_;
};
