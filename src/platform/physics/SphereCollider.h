#pragma once
#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;  // scaled by the largest axis of the node's lossy scale

    ShapeKind Kind() const override { return ShapeKind::Sphere; }

protected:
    void FillShape(WorldShape& shape, Vec3 lossyScale) const override;
};
