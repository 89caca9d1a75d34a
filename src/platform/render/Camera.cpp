/*
 * Lists enabled cameras in the render world, picks the main one and builds view and projection
 * matrices. A world point passes through the view matrix, the projection's scale and the camera's
 * rect to become a viewport point, which WorldToScreenPoint then scales to pixels.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "common/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

Camera::~Camera() { RenderWorld::Get().cameras.Remove(slot_); }

void Camera::OnEnable() { RenderWorld::Get().cameras.Add(this, slot_); }
void Camera::OnDisable() { RenderWorld::Get().cameras.Remove(slot_); }

Camera* Camera::main() {
    Camera* best = nullptr;
    // The comparison is strict, so of two cameras with equal depth the one listed first wins.
    for (Camera* c : RenderWorld::Get().cameras.items())
        if (!c->drawOverUi && (!best || c->depth < best->depth)) best = c;
    return best;
}

Mat4 Camera::WorldToCameraMatrix() const {
    // Scale on the camera node is ignored, as a view has none.
    return Mat4::TRS(node().Position(), node().Rotation(), Vec3::One()).Inverse();
}

float Camera::VerticalFieldOfView(float aspect) const {
    if (!(fitAspect > 0) || !(aspect > 0) || aspect >= fitAspect) return fieldOfView;
    // Widens the angle so the fitted width stays: 60 degrees at fitAspect 0.5625 on an aspect of
    // 0.45 gives 0.577 * 1.25 = 0.722, or about 71.6 degrees.
    const float halfTan = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * fitAspect / aspect;
    return 2 * std::atan(halfTan) * Mathf::Rad2Deg;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return Mat4::Perspective(VerticalFieldOfView(aspect), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const ScreenInfo& s = Engine::Current().screen();
    float aspect = (s.width * rect.width) / std::max(1.0f, s.height * rect.height);
    Vec3 view = WorldToCameraMatrix().MultiplyPoint(world);
    Mat4 proj = ProjectionMatrix(aspect);
    float w = view.z;
    // Keeps the division finite for a point in the camera's own plane. Points behind the camera
    // keep a negative w and come out mirrored, so callers must check the returned z.
    if (std::abs(w) < 1e-6f) w = 1e-6f;
    float x = (proj.m[0][0] * view.x) / w;
    float y = (proj.m[1][1] * view.y) / w;
    return {rect.x + (x * 0.5f + 0.5f) * rect.width, rect.y + (y * 0.5f + 0.5f) * rect.height, view.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const ScreenInfo& s = Engine::Current().screen();
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * s.width, v.y * s.height, v.z};
}
