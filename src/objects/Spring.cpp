#include "objects/Spring.h"

#include <cmath>
#include <cstring>

#include "common/Mathf.h"
#include "common/Quat.h"
#include "core/settings/GameSettings.h"
#include "core/settings/GenericExtentions.h"
#include "objects/ObjectTweens.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"

namespace {
// -pi/2: a vertical mover starts at the bottom of its range.
constexpr float kBottomPhase = -1.5707964f;
// A ball arriving this soon after a flip to spikes began cancels the flip.
constexpr float kCancelWindow = 0.9f;

// The tilt that points a landing node at `p` towards the apex above the
// neighbours' midpoint `midX` at height `apexY`, in degrees.
float AimAngle(float midX, Vec3 p, float apexY) {
    return std::atan2(apexY - p.y, midX - p.x) * Mathf::Rad2Deg - 90.0f;
}
}  // namespace

void Spring::SetupSpring(Node* from, Node* to) {
    fromTR = from;
    toTR = to;
    ShowParts();
    trajectoryY = 0.8f * Vec3::Distance(fromTR->Position(), toTR->Position());
    Place();
    ResetObj();
}

void Spring::SetupSpring(SpringType kind, Node* from, Node* to, bool spiked) {
    springType = kind;
    fromTR = from;
    toTR = to;
    isSpike = spiked;
    ShowParts();
    trajectoryY = 0.8f * Vec3::Distance(fromTR->Position(), toTR->Position());
    Place();
}

void Spring::ShowParts() {
    if (spike) spike->SetActive(isSpike);
    if (jump)
        if (auto* mr = jump->GetComponent<MeshRenderer>()) mr->SetEnabled(!isSpike);
}

void Spring::Place() {
    switch (springType) {
        case SpringType::StaticHorizontal:
        case SpringType::MoveVertical:
        case SpringType::MoveAlong:
            point->localPosition = {LaneX(width, line), GameSettings::SpringMinHeigth, 0};
            break;
        case SpringType::StaticRadial:
            point->localPosition = CalculatePosVertical(GameSettings::SpringMaxDegree * 0.5f * float(line) -
                                                        GameSettings::SpringMaxDegree);
            break;
        default:
            break;  // authored position kept
    }
}

void Spring::Start() {
    // The remote switch stops the cycle and picks the plain effect; the parts'
    // visibility stays as the set-up decided from the authored flag.
    isSpike = isSpike && GameSettings::spikesInGame;
}

void Spring::ResetObj() {
    spikeTime = 0;
    spikeState = 0;
    sin = 0;
    curDelay = delay;
    if (obj) {
        obj->localRotation = Quat::Identity();
        ObjectTweens::Kill(*obj, false);
    }
    if (springType == SpringType::MoveVertical) sin = kBottomPhase;
}

float Spring::AngleToTarget() const {
    const float m = ((fromTR->Position() + toTR->Position()) * 0.5f).x;
    return AimAngle(m, point->Position(), trajectoryY);
}

Quat Spring::Aim(uint64_t& parentGeneration) {
    float m;
    Vec3 p;
    {
        // Reads only: the chains they share are compared once.
        Node::FrozenScope frozen;
        m = ((fromTR->Position() + toTR->Position()) * 0.5f).x;
        p = point->Position();
        parentGeneration = point->parent() ? point->parent()->WorldGeneration() : 0;
    }
    const std::array<float, 4> inputs{m, p.x, p.y, trajectoryY};
    if (!aimKnown_ || std::memcmp(inputs.data(), aimInputs_.data(), sizeof(inputs)) != 0) {
        aimRotation_ = Quat::Euler(0, 0, AimAngle(m, p, trajectoryY));
        aimInputs_ = inputs;
        aimKnown_ = true;
    }
    return aimRotation_;
}

void Spring::FaceTarget() {
    uint64_t parentGeneration = 0;
    const Quat aim = Aim(parentGeneration);
    if (faced_ && parentGeneration == facedParentGeneration_ && std::memcmp(&aim, &facedAim_, sizeof(Quat)) == 0 &&
        std::memcmp(&point->localRotation, &facedLocal_, sizeof(Quat)) == 0)
        return;
    point->SetRotation(aim);
    facedAim_ = aim;
    facedLocal_ = point->localRotation;
    facedParentGeneration_ = parentGeneration;
    faced_ = true;
}

Vec3 Spring::CalculatePosVertical(float degree) const {
    const float r = degree * Mathf::Deg2Rad;
    return {width * std::sin(r), width + GameSettings::SpringMinHeigth - width * std::cos(r), 0};
}

Vec3 Spring::CalculatePosHorizontal(float degree) const {
    const float r = degree * Mathf::Deg2Rad;
    return {width * radial * std::sin(r), GameSettings::SpringMinHeigth, width * radial * std::cos(r)};
}

void Spring::UPD(float delta) {
    // The aim follows the landing node every frame, also while waiting.
    if (fromTR && toTR) FaceTarget();
    // Start delay.
    if (curDelay > 0) {
        curDelay -= delta;
        return;
    }
    // Phase and motion.
    sin += GameSettings::SpringMoveSpeed * delta;
    Move();
    // Spike cycle.
    if (isSpike) {
        spikeTime += delta;
        CheckSpike();
    }
}

void Spring::Move() {
    // The phase's sine, worked out only for the laws that use it.
    const auto s = [this] { return std::sin(sin); };
    Vec3& p = point->localPosition;
    switch (springType) {
        case SpringType::MoveHorizontal:
            p = {GenericExtentions::LerpFloatSin(-width, width, s()), GameSettings::SpringMinHeigth, 0};
            break;
        case SpringType::MoveVertical:
            p = {p.x, GameSettings::SpringMinHeigth + heigth * (s() + 1) * 0.5f, 0};
            break;
        case SpringType::MoveRadialVertical:
            p = CalculatePosVertical(GameSettings::SpringMaxDegree * s());
            break;
        case SpringType::MoveRadialHorizontal:
            p = CalculatePosHorizontal(sin * Mathf::Rad2Deg);
            break;
        case SpringType::MoveAlong:
            p = {p.x, GameSettings::SpringMinHeigth, width * (s() + 1)};
            break;
        default:
            break;  // Custom and the static kinds stand still
    }
}

void Spring::CheckSpike() {
    if (spikeState == 0) {
        if (spikeTime >= GameSettings::SpringNormalTime) {
            spikeTime = 0;
            spikeState = 1;
            FlipSpring(0);
        }
    } else if (spikeTime >= GameSettings::SpringSpikeTime) {
        spikeTime = 0;
        spikeState = 0;
        FlipSpring(0);
    }
}

void Spring::FlipSpring(float d) {
    // Half a turn about the body's own z axis, added to where it stands; two
    // flips make a full turn back to the start orientation.
    ObjectTweens::RotateLocalZBy(*obj, -180.0f, 2.0f, d);
}

void Spring::CancelSpikes() {
    ObjectTweens::Kill(*obj, false);
    obj->localRotation = Quat::Identity();
    spikeState = 0;
}

void Spring::PlayParts() {
    if (ParticleSystem* fx = isSpike ? spikeParts : parts) fx->Play();
    if (spikeState == 1) {
        if (spikeTime < kCancelWindow) {
            CancelSpikes();
        } else {
            return;  // spikes stay up; the cycle runs on
        }
    }
    // The next flip to spikes comes one second after the latest arrival.
    spikeTime = GameSettings::SpringNormalTime - 1.0f;
}
