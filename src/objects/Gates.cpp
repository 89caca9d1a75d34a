/*
 * Moves two leaves as mirror images along x from one sine phase.
 */
#include "objects/Gates.h"

#include <cmath>

#include "platform/scene/Node.h"

void Gates::ResetObj() {
    moveOffset = 0;
    newVector = Vec3::Zero();
}

void Gates::UPD(float delta) {
    if (WaitDelay(delta)) return;
    moveOffset += speed * delta;
    // The sine is mapped to 0..1: at width 0.45, w runs from 0.12 to 0.57.
    const float w = width * (std::sin(moveOffset) + 1) * 0.5f + kMinGap;
    newVector = {w, kLeafY, 0};
    g1->localPosition = newVector;
    g2->localPosition = {-w, kLeafY, 0};
}
