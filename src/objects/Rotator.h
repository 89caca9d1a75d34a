#pragma once
#include <cstdint>

#include "common/Vec3.h"
#include "objects/Obstacle.h"

// Turns its node about one Euler axis under one of ten programs: a constant
// turn, a swing to and fro (balance), or a turn in eased steps (cycle).
// `speed` is degrees of phase per second.
class Rotator : public Obstacle {
public:
    enum class RotationType : int32_t {
        Infinite = 0,
        Balance90 = 1,
        Balance180 = 2,
        Balance360 = 3,
        Cycle90 = 4,
        Cycle90_180 = 5,
        Cycle120 = 6,
        Cycle180 = 7,
        Cycle180_360 = 8,
        Cycle360 = 9,
    };
    enum class RotationSide : int32_t { Clockwise = 0, UnClockwise = 1 };
    enum class RotationAxe : uint8_t { X = 0, Y = 1, Z = 2 };

    RotationType rotationType = RotationType::Infinite;
    RotationSide rotationSide = RotationSide::Clockwise;
    RotationAxe rotationAxe = RotationAxe::X;
    Vec3 startPos;   // world Euler angles before the first frame
    Vec3 newVector;  // Euler angles written each frame
    int type = 0;    // law: 0 continuous, 1 balance, 2 cycle
    float sin = 0;   // sine of the current phase
    int side = 1;    // +1 clockwise, -1 the other way
    float fromRotDegree = 0;  // cycle: base angle of the current half step
    float addRotDegree = 0;   // cycle: amplitude of the current half step
    float rotAdd = 0;         // phase in degrees
    int step = 1;             // cycle: 1 while the sine rises, 2 while it falls
    int firstCycleDegree = 0;   // balance amplitude; cycle turn while rising
    int secondCycleDegree = 0;  // cycle turn while falling

    void Start() override { SetupRotation(); }
    void ResetObj() override;
    void UPD(float delta) override;

    void SetupRotation();

    // Sine band that counts as an extreme for the cycle law's step switch.
    static constexpr float kSwitchSine = 0.998f;
};
