#pragma once
#include "common/Vec3.h"
#include "objects/Obstacle.h"

class Node;

// Opens and closes two leaves symmetrically; `speed` is radians of phase per
// second. Gates start closed and open first.
class Gates : public Obstacle {
public:
    Node* g1 = nullptr;
    Node* g2 = nullptr;
    float width = 0.45f;  // opening range
    float moveOffset = 0;  // phase, radians
    Vec3 newVector;        // the first leaf's local position, written each frame

    // Phase where the sine is -1: closed.
    static constexpr float kClosedPhase = 4.712389f;
    // Half-gap between the leaves when closed.
    static constexpr float kMinGap = 0.12f;
    static constexpr float kLeafY = 0.3f;

    void Start() override { moveOffset = kClosedPhase; }
    void ResetObj() override;
    void UPD(float delta) override;
};
