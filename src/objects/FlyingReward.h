#pragma once
#include "common/Quat.h"
#include "common/Vec3.h"
#include "platform/scene/Component.h"

class ParticleSystem;

// A gem floating over the course. It bobs in step with every other gem (the
// phase is the time since the scene was loaded) and spins about the vertical
// axis; a ball in flight that passes through its trigger collects it.
class FlyingReward : public Component {
public:
    float ampl = 0;    // bobbing amplitude, world units
    float freq = 0;    // bobbing rate, radians per second of level time
    float horRot = 0;  // spin, degrees per second
    ParticleSystem* parts = nullptr;  // collection effect, a child of the gem
    Vec3 v0;             // world position before the first frame
    bool added = false;  // collected

    // Seconds the detached collection effect lives on.
    static constexpr float kPartsLife = 1.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    // The frame's turn about the vertical, worked out again only when the
    // angle's bits change: at a steady frame rate it is the same every frame.
    Quat SpinTurn(float degrees);
    float spinDegrees_ = 0;
    Quat spinTurn_;
    bool spinKnown_ = false;
};
