#pragma once
#include "platform/scene/Component.h"

// Keeps the camera on its node drawing into the canvas's reference
// rectangle as it is fitted to the screen, so a 3D stage seen by this
// camera lines up with the UI whatever the screen's shape.
class CanvasViewport : public Component {
public:
    void Start() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};
