#pragma once
#include "common/Vec3.h"
#include "platform/scene/Component.h"

class Node;

// Places a node on a vertical arc and tilts it towards the apex between two
// reference nodes, every frame.
class Rotator1 : public Component {
public:
    Node* p1 = nullptr;  // the "from" reference
    Node* p2 = nullptr;  // the placed node
    Node* p3 = nullptr;  // the "to" reference
    int angle = 0;       // position on the arc, degrees, -90 to 90
    float width = 0;
    float heigth = 0;

    void Start() override;
    void Update() override;

    // World position on the arc for an angle in degrees.
    Vec3 CalculatePos(int degree) const;
    static float CalculateHeight(Vec3 startPos, Vec3 endPos);
    static float AngleToTarget(Vec3 t1, Vec3 t2, Vec3 p);
};
