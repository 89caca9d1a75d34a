/*
 * Maps screen pixels to canvas units and lays the canvas node out to match. FitTo yields one scale
 * and offset, and the area and point conversions are built on it. Configure forces a layout from
 * the current screen, while FitArea skips an area it has already applied, remembered in area_.
 * Enabling and disabling enter the canvas in the UI system and take it out.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

Canvas::Fit Canvas::FitTo(int screenWidth, int screenHeight) {
    // An empty screen yields the default fit, whose scale of 1 can still be divided by.
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    // The smaller ratio keeps the whole reference visible: 1080 x 2400 gives min(1, 1.25) = 1 and
    // an offset of (0, 240).
    float scale = std::min(float(screenWidth) / kReferenceWidth, float(screenHeight) / kReferenceHeight);
    Vec2 offset{(float(screenWidth) - kReferenceWidth * scale) * 0.5f,
                (float(screenHeight) - kReferenceHeight * scale) * 0.5f};
    return {scale, offset};
}

Rect2 Canvas::ScreenArea(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {{0, 0}, {kReferenceWidth, kReferenceHeight}};
    const Fit f = FitTo(screenWidth, screenHeight);
    // Inverts the fit at both screen corners; 1080 x 2400 becomes (0, -240) to (1080, 2160).
    return {f.offset * (-1 / f.scale), (Vec2(float(screenWidth), float(screenHeight)) - f.offset) / f.scale};
}

Rect2 Canvas::LayoutArea(const ScreenInfo& screen) {
    const Rect2 whole = ScreenArea(screen.width, screen.height);
    if (screen.width <= 0 || screen.height <= 0) return whole;
    const float scale = FitTo(screen.width, screen.height).scale;
    // A backend's insets are trusted only within a quarter of each side.
    auto inset = [scale](int pixels, int side) { return float(std::clamp(pixels, 0, side / 4)) / scale; };
    const SafeInsets& in = screen.safeInsets;
    Rect2 safe{whole.min + Vec2(inset(in.left, screen.width), inset(in.bottom, screen.height)),
               whole.max - Vec2(inset(in.right, screen.width), inset(in.top, screen.height))};
    // A 1920 x 1080 screen without insets is 1920 units high, so the width is cut to 1440, from x
    // = -180 to 1260.
    const float widest = safe.Height() * kMaxLayoutAspect;
    if (safe.Width() > widest) {
        const float centre = safe.Center().x;
        safe.min.x = centre - widest * 0.5f;
        safe.max.x = centre + widest * 0.5f;
    }
    return safe;
}

Canvas::Fit Canvas::CurrentFit() { return FitTo(Screen::width(), Screen::height()); }
Rect2 Canvas::CurrentScreenArea() { return ScreenArea(Screen::width(), Screen::height()); }
Rect2 Canvas::CurrentLayoutArea() { return LayoutArea(Engine::Current().screen()); }

Vec2 Canvas::ScreenToCanvas(Vec2 px) {
    Fit f = CurrentFit();
    return (px - f.offset) / f.scale;
}

Vec2 Canvas::CanvasToScreen(Vec2 c) {
    Fit f = CurrentFit();
    return f.offset + c * f.scale;
}

UIRect& Canvas::rect() const {
    UIRect* r = node().GetComponent<UIRect>();
    return r ? *r : node().AddComponent<UIRect>();
}

void Canvas::Configure() {
    Node& n = node();
    n.layer = LayerNames::UI;
    n.localRotation = Quat{};
    n.localScale = Vec3::One();
    // Resets to a zero-size area, which differs from a real layout area, so FitArea cannot skip
    // the work.
    area_ = {{-1, -1}, {-1, -1}};
    FitArea(CurrentLayoutArea());
}

void Canvas::FitArea(const Rect2& area) {
    if (area == area_) return;
    area_ = area;
    // Laid out in a zero-size parent rectangle at the origin, as a root
    // node's rectangle is, the anchored position is the world position.
    UIRect& r = rect();
    // Coinciding anchors make the size delta the full size, and the central pivot below makes the
    // anchored position the centre.
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta(area.Size());
    r.SetAnchoredPosition(area.Center());
}

void Canvas::Awake() { Configure(); }

void Canvas::OnEnable() { UISystem::Current().AddCanvas(*this); }

void Canvas::OnDisable() {
    // Find may return null, in which case there is no list to leave.
    if (auto* ui = UISystem::Find()) ui->RemoveCanvas(*this);
}
