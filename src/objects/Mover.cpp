#include "objects/Mover.h"

#include <cmath>

#include "platform/scene/Node.h"

void Mover::Start() {
    // The block keeps the height it was authored at; its depth is always 0.
    newVector.y = m1->localPosition.y;
}

void Mover::ResetObj() {
    moveOffset = 0;
    newVector = Vec3::Zero();
}

void Mover::UPD(float delta) {
    if (WaitDelay(delta)) return;
    moveOffset += speed * delta;
    newVector.x = width * std::sin(moveOffset);
    m1->localPosition = newVector;
}
