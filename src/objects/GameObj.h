#pragma once
#include <cstdint>

#include "platform/scene/Component.h"

class Node;

// Base of the placed objects a ball visits: baskets, springs, spring arrays
// and the finish. The flight code reads `point` (where a ball lands), `obj`
// (the visible body), `radius`, `addY` and `type`; each kind answers the
// virtual operations below. Every placed object advances itself once per
// frame with the frame time, from the moment it exists.
class GameObj : public Component {
public:
    enum class ObjectType : int32_t { Basket = 0, Spring = 1, SpringArray = 2, Finish = 3 };

    ObjectType type = ObjectType::Basket;
    Node* point = nullptr;  // landing node; its rotation orients the landing scatter
    Node* obj = nullptr;    // visible body
    float radius = 0.2f;    // radius of the random landing disc around `point`
    float addY = 0;         // extra landing height above `point`

    // Creation hook: copies the course size from the tuning.
    void Awake() override;
    void Start() override {}
    // The object's part of the level became live (the finish's tile is current).
    virtual void GameStarts() {}
    // Back to the start values of the motion.
    virtual void ResetObj() {}
    // A ball has just arrived on this object.
    virtual void PlayParts() {}
    // Advances the object by `delta` seconds.
    virtual void UPD(float /*delta*/) {}

    // Lane rule: lanes 0..4 sit at -width, -width/2, 0, +width/2, +width.
    static float LaneX(float width, int line) { return width * (0.5f * float(line) - 1.0f); }

    float Width() const { return width; }
    float Heigth() const { return heigth; }

    // Calls UPD with the engine's frame time.
    void Update() override;

protected:

    float width = 0;   // half-width of the course
    float heigth = 0;  // vertical motion range
};
