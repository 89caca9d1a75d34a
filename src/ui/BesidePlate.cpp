#include "ui/BesidePlate.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"

void BesidePlate::Follow() {
    if (!plate) return;
    // The plate's pivot in canvas units, then the point at its unscaled size.
    const Vec3 pivot = plate->node().Position();
    const Vec2 size = plate->Size(), fromPivot = point - plate->pivot();
    const Vec2 at = Vec2(pivot.x + fromPivot.x * size.x, pivot.y + fromPivot.y * size.y) + offset;
    const Vec3 here = node().Position();
    if (here.x != at.x || here.y != at.y) node().SetPosition({at.x, at.y, here.z});
}
