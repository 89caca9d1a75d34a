#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"
#include "platform/screen/Screen.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

Canvas::Fit Canvas::FitTo(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    float scale = std::min(float(screenWidth) / kReferenceWidth, float(screenHeight) / kReferenceHeight);
    Vec2 offset{(float(screenWidth) - kReferenceWidth * scale) * 0.5f,
                (float(screenHeight) - kReferenceHeight * scale) * 0.5f};
    return {scale, offset};
}

Canvas::Fit Canvas::CurrentFit() { return FitTo(Screen::width(), Screen::height()); }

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
    UIRect& r = rect();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({kReferenceWidth, kReferenceHeight});
    r.SetAnchoredPosition({kReferenceWidth * 0.5f, kReferenceHeight * 0.5f});
}

void Canvas::Awake() { Configure(); }

void Canvas::OnEnable() { UISystem::Current().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (auto* ui = UISystem::Find()) ui->RemoveCanvas(*this);
}
