#pragma once
#include "common/Vec3.h"

class Node;

// One leg of a ball's flight, replaced at the start of every leg.
struct BallTrajectory {
    int flyTargetIndex = 0;  // chain index of the object the leg starts from
    Vec3 startPoint;         // the ball's world position when the leg began
    Vec3 endPointAdd;        // landing offset added to the target's landing node
    float flySpeed = 0;      // flyTime per second
    float flyHeight = 0;     // height of the arc's bulge
    Node* pointTR = nullptr;  // the target's landing node, followed during the leg
    Node* objTR = nullptr;    // the target's body; kept with the leg, not read
};
