#pragma once
#include "common/Vec3.h"

class Collider;
class Node;

// What a component learns when its node starts touching another collider.
// Every field describes the contact from the receiver's side.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    Node* node = nullptr;          // the other collider's node
    int otherLayer = 0;            // that node's layer when the contact began
    Vec3 normal;                   // unit, from the other collider's surface towards the receiver
    Vec3 point;                    // world contact point where the surfaces first met
    Vec3 relativeVelocity;         // receiver's velocity minus the other's
};
