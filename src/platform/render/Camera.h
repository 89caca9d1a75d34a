#pragma once
#include <cstdint>
#include <memory>

#include "common/Color.h"
#include "common/Mat4.h"
#include "common/Vec2.h"
#include "common/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Component.h"

// A perspective camera looking along its node's forward (+z) axis. Cameras
// draw in ascending depth. The course camera clears to its background
// material (a full-screen gradient); a second camera with clearFlags Depth,
// drawOverUi and a culling mask shows 3D objects over the UI.
class Camera : public Component {
public:
    enum class ClearFlags { Background, SolidColor, Depth, Nothing };

    // Normalised viewport rectangle, origin bottom left.
    struct Rect {
        float x = 0, y = 0, width = 1, height = 1;
    };

    ~Camera() override;

    float fieldOfView = 60;  // vertical, degrees, on a viewport of fitAspect
    // The view that fieldOfView describes is kept whole on any viewport: a
    // narrower one keeps that view's width and sees more above and below, a
    // wider one keeps its height and sees more at the sides. The default is
    // the UI canvas's portrait reference, so the reference rectangle of the
    // canvas always covers the view a portrait screen shows. 0: fieldOfView
    // is the vertical angle on every viewport.
    float fitAspect = 1080.0f / 1920.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 200;
    ClearFlags clearFlags = ClearFlags::SolidColor;
    Color backgroundColor = Color(0.2f, 0.25f, 0.35f, 1);
    // Drawn behind everything when clearFlags is Background (Background shader).
    std::shared_ptr<Material> backgroundMaterial;
    float depth = 0;
    uint32_t cullingMask = ~0u;  // bit n draws layer n
    Rect rect;
    // Drawn after the UI canvas instead of before it.
    bool drawOverUi = false;

    // The enabled camera that draws first and not over the UI, or null.
    static Camera* main();

    Mat4 WorldToCameraMatrix() const;
    // The vertical angle (degrees) on a viewport of `aspect` (width / height).
    float VerticalFieldOfView(float aspect) const;
    Mat4 ProjectionMatrix(float aspect) const;
    // World point to screen pixels (origin bottom left, z = distance along the
    // view axis) for the engine's current screen size.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    bool DrawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    void OnEnable() override;
    void OnDisable() override;

private:
    size_t slot_ = RenderList<Camera>::kNotListed;
};
