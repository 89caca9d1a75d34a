#pragma once
#include "common/Vec3.h"
#include "platform/physics/WorldShape.h"
#include "platform/scene/Component.h"

class Rigidbody;
class PhysicsWorld;

// A solid or trigger volume on a node. It joins the physics world when it is
// enabled on an active node and leaves when disabled, deactivated or
// destroyed. Its world shape follows its node's world position, rotation and
// lossy scale every step; `center` is in the node's local space.
class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;

    virtual ShapeKind Kind() const = 0;
    // The shape placed by the node's current world transform.
    WorldShape ComputeWorldShape() const;
    // The rigid body this collider moves with: the nearest enabled Rigidbody
    // on its node or an ancestor, as of the last physics step (or
    // registration); null for a static collider.
    Rigidbody* attachedRigidbody() const { return attached_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Fills the kind (Kind()) and dimensions of `shape`; its frame is already
    // set. One virtual call places a shape.
    virtual void FillShape(WorldShape& shape, Vec3 lossyScale) const = 0;

private:
    friend class PhysicsWorld;
    // The shape at a given world centre (of `center`), rotation and lossy scale.
    WorldShape PlaceShape(Vec3 worldCenter, Quat worldRotation, Vec3 lossyScale) const;

    int proxy_ = -1;  // slot in the world while registered
    Rigidbody* attached_ = nullptr;
};
