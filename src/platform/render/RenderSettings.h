#pragma once
#include <memory>

#include "common/Color.h"
#include "common/Vec3.h"
#include "platform/scene/EngineService.h"

struct FontAtlas;

// Scene-wide render state, the engine's (RenderSettings::Current()): linear
// distance fog, the one directional light and the default font. Fog blends
// from no fog at fogStartDistance to full fogColor at fogEndDistance,
// measured along the camera's view axis. A new engine starts from the
// values below.
struct RenderSettings : EngineService<RenderSettings> {
    bool fog = false;
    Color fogColor = Color(0.8f, 0.85f, 0.95f, 1);
    float fogStartDistance = 10;
    float fogEndDistance = 40;

    // Direction the light travels (from the light towards the scene).
    Vec3 lightDirection = Vec3(0.35f, -0.8f, 0.5f);
    Color lightColor = Color(1, 1, 1, 1);

    // The font every text uses unless it names its own (set by the app).
    std::shared_ptr<const FontAtlas> defaultFont;
};
