/*
 * Passes frame time to UPD and counts down the start delay.
 */
#include "objects/Obstacle.h"

#include "platform/time/Time.h"

void Obstacle::Update() { UPD(Time::deltaTime()); }

// The frame that uses up the delay still returns true; motion starts on the next.
bool Obstacle::WaitDelay(float delta) {
    if (delay > 0) {
        delay -= delta;
        return true;
    }
    return false;
}
