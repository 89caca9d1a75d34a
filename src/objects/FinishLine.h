#pragma once
#include "platform/scene/Component.h"

class ParticleSystem;

// The finish-line effect: starts once, when play reaches the final tile.
class FinishLine : public Component {
public:
    ParticleSystem* parts = nullptr;
    bool initted = false;  // the effect has been started

    void Update() override;
};
