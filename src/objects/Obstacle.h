#pragma once
#include <cstdint>

#include "platform/scene/Component.h"

// Base of the moving hazards. Obstacles only move their colliders (on the
// Spike layer); a flying ball that touches one removes itself. Each advances
// once per frame with the frame time from the moment the level exists.
class Obstacle : public Component {
public:
    // The catalogue of hazard kinds; no field stores one.
    enum class ObstacleType : int32_t { Rotator = 0, SinRotator = 1, Wall = 2, Mover = 3, Gates = 4 };

    // Start delay in seconds. Counted down in place, so it elapses once per
    // level instance.
    float delay = 0;
    // Motion rate; its unit depends on the kind (see each subclass).
    float speed = 0;

    void Start() override {}
    virtual void ResetObj() {}
    virtual void UPD(float /*delta*/) {}

    // Calls UPD with the engine's frame time.
    void Update() override;

protected:
    // The shared start-delay test: true while the obstacle must stand still.
    bool WaitDelay(float delta);
};
