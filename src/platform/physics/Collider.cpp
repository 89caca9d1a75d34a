/*
 * Places a collider by its node's world transform and ties its membership of the physics world to
 * being enabled. PlaceShape sets the frame, then FillShape adds the dimensions.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

WorldShape Collider::ComputeWorldShape() const {
    Vec3 worldCenter, lossyScale;
    Quat worldRotation;
    node().WorldPlacement(center, worldCenter, worldRotation, lossyScale);
    return PlaceShape(worldCenter, worldRotation, lossyScale);
}

WorldShape Collider::PlaceShape(Vec3 worldCenter, Quat worldRotation, Vec3 lossyScale) const {
    WorldShape shape;
    shape.center = worldCenter;
    shape.rotation = worldRotation;
    FillShape(shape, lossyScale);
    return shape;
}

void Collider::OnEnable() { PhysicsWorld::Instance().Register(*this); }

void Collider::OnDisable() {
    // Find gives null when no engine is current; there is then no world to leave.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
}
