#pragma once
#include "platform/scene/Component.h"

class UIRect;

// Drops the logo in from above when its screen starts: it falls to its
// authored height at x = 0 squeezed thin, then settles to full size with a
// wobble.
class LogoAppear : public Component {
public:
    UIRect* rect = nullptr;  // its own rectangle, found before the first frame

    static constexpr float kStartY = 1400;
    static constexpr float kStartScaleX = 0.7f;
    static constexpr float kStartScaleY = 1.3f;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kSettleSeconds = 1;

    void Start() override;
};
