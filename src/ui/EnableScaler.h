#pragma once
#include "platform/scene/Component.h"

// Gives a panel a small pop each time it is shown.
class EnableScaler : public Component {
public:
    static constexpr float kStartScale = 0.9f;
    static constexpr float kSeconds = 0.5f;

    void OnEnable() override;
};
