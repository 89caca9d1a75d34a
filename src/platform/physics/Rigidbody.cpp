/*
 * Switches a body between awake and asleep, and ties its physics world registration to being
 * enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

void Rigidbody::WakeUp() {
    sleeping_ = false;
    slowTime_ = 0;
}

void Rigidbody::Sleep() {
    if (!IsSimulated()) return;
    sleeping_ = true;
    velocity = {};
    angularVelocity = {};
    // Kept equal to the zeroed velocities, so the two still match.
    writtenVelocity_ = {};
    writtenAngular_ = {};
}

void Rigidbody::OnEnable() { PhysicsWorld::Instance().Register(*this); }

void Rigidbody::OnDisable() {
    // Find, unlike Instance, won't install a world just to leave it.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
}
