#pragma once
#include "common/Vec3.h"
#include "platform/scene/Component.h"

// Wobbles its node about the vertical axis with a sine law; no start delay.
class SinRotator : public Component {
public:
    float sin = 0;      // phase, radians
    float offset = 10;  // amplitude, degrees
    float speed = 5;    // phase rate, radians per second
    Vec3 rot;           // Euler angles written each frame; y is overwritten

    void Update() override;
};
