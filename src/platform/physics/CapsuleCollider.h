#pragma once
#include "platform/physics/Collider.h"

// A cylinder with hemispherical ends along one local axis. `height` is the
// full length including the ends; it is never less than twice the radius.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // 0 x, 1 y, 2 z

    ShapeKind Kind() const override { return ShapeKind::Capsule; }

protected:
    void FillShape(WorldShape& shape, Vec3 lossyScale) const override;
};
