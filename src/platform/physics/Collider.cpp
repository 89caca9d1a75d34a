#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Node.h"

WorldShape Collider::ComputeWorldShape() const {
    const Node& n = node();
    WorldShape shape;
    shape.kind = Kind();
    shape.center = n.TransformPoint(center);
    shape.rotation = n.Rotation();
    FillShape(shape, n.LossyScale());
    return shape;
}

void Collider::OnEnable() { PhysicsWorld::Instance().Register(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
}
