/*
 * Puts fog and light back to their starting values; defaultFont is left alone.
 */
#include "platform/render/RenderSettings.h"

void RenderSettings::Reset() {
    fog = false;
    fogColor = Color(0.8f, 0.85f, 0.95f, 1);
    fogStartDistance = 10;
    fogEndDistance = 40;
    lightDirection = Vec3(0.35f, -0.8f, 0.5f);
    lightColor = Color(1, 1, 1, 1);
}
