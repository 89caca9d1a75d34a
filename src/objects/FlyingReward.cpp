#include "objects/FlyingReward.h"

#include <cmath>
#include <cstring>

#include "common/Quat.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

void FlyingReward::Start() { v0 = node().Position(); }

namespace {
// The gems bob on one clock, mostly at one rate: each frame they ask for
// the sine of the same phase, which is worked out for the first of them.
float BobSine(float phase) {
    struct Last {
        float phase = 0;
        float sine = 0;  // sin(+0)
    };
    thread_local Last last;
    if (std::memcmp(&phase, &last.phase, sizeof phase) != 0) last = {phase, std::sin(phase)};
    return last.sine;
}
}  // namespace

void FlyingReward::Update() {
    Node& n = node();
    // Bob: x and z stay.
    Vec3 p = n.Position();
    p.y = v0.y + ampl * BobSine(Time::timeSinceLevelLoad() * freq);
    n.SetPosition(p);
    // Spin: adding to the yaw is a turn about the world's vertical axis.
    n.SetRotation(SpinTurn(Time::deltaTime() * horRot) * n.Rotation());
}

Quat FlyingReward::SpinTurn(float degrees) {
    if (!spinKnown_ || std::memcmp(&degrees, &spinDegrees_, sizeof degrees) != 0) {
        spinTurn_ = Quat::AngleAxis(degrees, Vec3::Up());
        spinDegrees_ = degrees;
        spinKnown_ = true;
    }
    return spinTurn_;
}

void FlyingReward::OnTriggerEnter(Collider& other) {
    // Only the first ball in flight collects; resting or removed balls never do.
    if (added) return;
    if (!LevelObjectHooks::IsBallInFly(other)) return;
    LevelObjectHooks::AddGems(1);
    if (parts) {
        parts->Play();
        Node& fx = parts->node();
        fx.SetParent(nullptr, true);
        scene().Destroy(&fx, kPartsLife);
    }
    scene().Destroy(&node());
    added = true;
}
