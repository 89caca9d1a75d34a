#pragma once
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};  // full edge lengths in the node's local space

    ShapeKind Kind() const override { return ShapeKind::Box; }

protected:
    void FillShape(WorldShape& shape, Vec3 lossyScale) const override;
};
