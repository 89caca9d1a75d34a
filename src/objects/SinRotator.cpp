/*
 * Adds scaled frame time to a phase and turns its sine into yaw.
 */
#include "objects/SinRotator.h"

#include <cmath>

#include "common/Quat.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"

void SinRotator::Update() {
    sin += Time::deltaTime() * speed;
    rot.y = offset * std::sin(sin);
    node().SetRotation(Quat::Euler(rot));
}
