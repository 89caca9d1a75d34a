#include "objects/Rotator.h"

#include <cmath>
#include <iterator>

#include "common/Mathf.h"
#include "common/Quat.h"
#include "platform/scene/Node.h"

namespace {
struct Program {
    int law;
    int first;
    int second;
    float startPhase;
};

// Indexed by RotationType.
constexpr Program kPrograms[] = {
    {0, 0, 0, 0},      // Infinite
    {1, 90, 0, 0},     // Balance90
    {1, 180, 0, 0},    // Balance180
    {1, 360, 0, 0},    // Balance360
    {2, 90, 90, 0},    // Cycle90
    {2, 90, 180, 0},   // Cycle90_180
    {2, 120, 120, 90}, // Cycle120
    {2, 180, 180, 0},  // Cycle180
    {2, 180, 360, 0},  // Cycle180_360
    {2, 360, 360, 0},  // Cycle360
};
}  // namespace

void Rotator::SetupRotation() {
    // Sign.
    side = rotationSide == RotationSide::UnClockwise ? -1 : 1;
    // Program.
    const int index = int(rotationType);
    if (index >= 0 && index < int(std::size(kPrograms))) {
        const Program& p = kPrograms[index];
        type = p.law;
        firstCycleDegree = p.first;
        secondCycleDegree = p.second;
        if (rotationType == RotationType::Cycle120) rotAdd = p.startPhase;
    }
    // First half step and the base orientation.
    addRotDegree = float(firstCycleDegree);
    startPos = newVector = node().EulerAngles();
}

void Rotator::ResetObj() {
    fromRotDegree = 0;
    firstCycleDegree = 0;
    secondCycleDegree = 0;
    rotAdd = 0;
    sin = 0;
    step = 1;
}

void Rotator::UPD(float delta) {
    // Start delay.
    if (WaitDelay(delta)) return;
    // Phase.
    rotAdd += speed * delta;
    sin = std::sin(rotAdd * Mathf::Deg2Rad);
    // Angle by law.
    float a = 0;
    switch (type) {
        case 0:
            a = rotAdd * float(side);
            break;
        case 1:
            a = sin * float(firstCycleDegree) * float(side);
            break;
        case 2:
            // The switch is tested after this frame's angle, so it shows next
            // frame; re-basing fromRotDegree keeps the angle continuous.
            if (step == 1) {
                a = (fromRotDegree + sin * addRotDegree) * float(side);
                if (sin >= kSwitchSine) {
                    step = 2;
                    const int h = secondCycleDegree / 2;
                    fromRotDegree = fromRotDegree + addRotDegree + float(h);
                    addRotDegree = float(h);
                }
            } else {
                a = (fromRotDegree - sin * addRotDegree) * float(side);
                if (sin <= -kSwitchSine) {
                    step = 1;
                    const int h = firstCycleDegree / 2;
                    fromRotDegree = fromRotDegree + addRotDegree + float(h);
                    addRotDegree = float(h);
                }
            }
            break;
        default:
            break;
    }
    // Only the chosen axis turns; the others keep their start values.
    const int axis = int(rotationAxe);
    newVector[axis] = a + startPos[axis];
    node().SetRotation(Quat::Euler(newVector));
}
