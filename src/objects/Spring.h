#pragma once
#include <array>
#include <cstdint>

#include "common/Quat.h"
#include "common/Vec3.h"
#include "objects/GameObj.h"

class ParticleSystem;

// A pad that bounces a ball on to the next station of its tile. It tilts its
// landing node towards an apex between its two neighbours, stands on a lane
// or an arc or moves along one of five laws, and a spiked spring flips its
// body over now and then so that its spikes face up.
class Spring : public GameObj {
public:
    enum class SpringType : uint8_t {
        Custom = 0,
        StaticHorizontal = 1,
        StaticRadial = 2,
        MoveHorizontal = 3,
        MoveVertical = 4,
        MoveRadialVertical = 5,
        MoveRadialHorizontal = 6,
        MoveAlong = 7,
    };

    SpringType springType = SpringType::Custom;
    Node* spike = nullptr;  // spike part, shown when the spring has spikes
    Node* jump = nullptr;   // jump pad, drawn only without spikes
    int line = 0;           // lane, or arc position for StaticRadial
    float delay = 0;        // start delay in seconds
    bool isSpike = false;
    float radial = 1;  // radius factor of the horizontal circle, 1 to 2
    ParticleSystem* parts = nullptr;       // arrival effect without spikes
    ParticleSystem* spikeParts = nullptr;  // arrival effect with spikes
    Node* fromTR = nullptr;  // object before the spring in the level
    Node* toTR = nullptr;    // object after the spring
    float sin = 0;           // motion phase, radians
    float curDelay = 0;
    float spikeTime = 0;  // time spent in the current spike state
    int spikeState = 0;   // 0 pad up, 1 flipped (spikes up)
    float trajectoryY = 0;  // world height of the aiming apex

    Spring() { type = ObjectType::Spring; }

    void Start() override;
    void ResetObj() override;
    void PlayParts() override;
    void UPD(float delta) override;

    // Aims the spring between its neighbours and places it; ends in ResetObj.
    void SetupSpring(Node* from, Node* to);
    // Typed set-up for courses built in code; does not reset.
    void SetupSpring(SpringType kind, Node* from, Node* to, bool spiked);

    float AngleToTarget() const;
    Vec3 CalculatePosVertical(float degree) const;
    Vec3 CalculatePosHorizontal(float degree) const;

    void CheckSpike();
    void FlipSpring(float d);
    void CancelSpikes();

private:
    // The landing node's rotation for AngleToTarget, worked out again only
    // when its inputs' bits change: most springs and their neighbours stand
    // still, and the arctangent is the dearest part of a spring's frame.
    // Also gives the world generation of the landing node's parent (0 for
    // none), read with the positions.
    Quat Aim(uint64_t& parentGeneration);
    // Turns the landing node to Aim(). The write is skipped when the aim and
    // the parent's placement are the ones of the last write and the node
    // still holds what it wrote: it would store the same bits again.
    void FaceTarget();

    std::array<float, 4> aimInputs_{};  // midpoint x, point x and y, apex height
    Quat aimRotation_;
    bool aimKnown_ = false;
    Quat facedAim_;
    Quat facedLocal_;
    uint64_t facedParentGeneration_ = 0;
    bool faced_ = false;

    void ShowParts();
    void Place();
    void Move();
};
