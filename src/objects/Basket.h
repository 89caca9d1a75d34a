#pragma once
#include <cstdint>

#include "objects/GameObj.h"

class ParticleSystem;

// Begins and ends every tile: balls wait in it and land in it. It stands on a
// lane, slides from side to side or circles, and punches its body's size a
// little at each landing.
class Basket : public GameObj {
public:
    enum class BasketType : uint8_t { StaticHorizontal = 0, MoveHorizontal = 1, MoveRadialHorizontal = 2 };

    BasketType basketType = BasketType::StaticHorizontal;
    int line = 0;     // lane of a static basket
    float delay = 0;  // start delay in seconds
    ParticleSystem* parts = nullptr;  // arrival effect
    // Countdown to the body's size restore; 0 or less: none pending (-1 after
    // a restore). The controller sets 0.01 when a tile ends here.
    float sizeUpDelay = 0.5f;
    float sin = 0;  // motion phase, radians
    float curDelay = 0;

    Basket() { type = ObjectType::Basket; }

    void Start() override {}
    void ResetObj() override;
    void PlayParts() override;
    void UPD(float delta) override;

    // Places a static basket on its lane, then resets.
    void SetupBasket();
    // Typed set-up for courses built in code; does not reset.
    void SetupBasket(BasketType kind);

private:
    void PlaceOnLane();
};
