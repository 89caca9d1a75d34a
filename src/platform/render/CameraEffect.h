#pragma once
#include <memory>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

// On a camera's node: every frame that camera draws is passed through
// `material` (a Vignette material, say) on its way to the screen.
class CameraEffect : public Component {
public:
    std::shared_ptr<Material> material;
    float intensity = 1;  // carried for content; the material decides the look
};
