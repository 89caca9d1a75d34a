#pragma once
#include "common/Color.h"
#include "common/Vec3.h"

// Scene-wide render state: linear distance fog and the one directional light.
// Fog blends from no fog at fogStartDistance to full fogColor at
// fogEndDistance, measured along the camera's view axis.
struct RenderSettings {
    static inline bool fog = false;
    static inline Color fogColor = Color(0.8f, 0.85f, 0.95f, 1);
    static inline float fogStartDistance = 10;
    static inline float fogEndDistance = 40;

    // Direction the light travels (from the light towards the scene).
    static inline Vec3 lightDirection = Vec3(0.35f, -0.8f, 0.5f);
    static inline Color lightColor = Color(1, 1, 1, 1);

    // Back to the defaults above (a test or a new engine starts clean).
    static void Reset();
};
