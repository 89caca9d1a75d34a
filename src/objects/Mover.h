#pragma once
#include "common/Vec3.h"
#include "objects/Obstacle.h"

class Node;

// Slides one block from side to side; `speed` is radians of phase per second.
class Mover : public Obstacle {
public:
    Node* m1 = nullptr;  // the moving block
    float width = 2;     // half-range of the slide
    float moveOffset = 0;  // phase, radians
    Vec3 newVector;        // the block's local position, written each frame

    void Start() override;
    void ResetObj() override;
    void UPD(float delta) override;
};
