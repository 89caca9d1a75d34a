#pragma once
#include "common/Vec2.h"
#include "platform/scene/Component.h"

class UIRect;

// The root of a UI tree. Every canvas is the portrait reference rectangle of
// 1080 x 1920 canvas units with its lower-left corner at (0, 0); a canvas
// node must be a root node, and Canvas keeps its UIRect and placement so.
// On screen the reference rectangle is scaled uniformly to fit (matching
// width or height, whichever is tighter) and centred, leaving bars on the
// other axis. Screen pixels have their origin at the bottom left, like
// canvas units.
//
// Canvases with a higher sortingOrder are drawn above (and hit before) lower
// ones; equal orders stack in the order the canvases were enabled.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    int sortingOrder = 0;

    // screen pixel = offset + canvas unit * scale
    struct Fit {
        float scale = 1;
        Vec2 offset;
    };
    static Fit FitTo(int screenWidth, int screenHeight);
    // Conversions for the running engine's screen.
    static Fit CurrentFit();
    static Vec2 ScreenToCanvas(Vec2 screenPixels);
    static Vec2 CanvasToScreen(Vec2 canvasUnits);
    static float ScaleFactor() { return CurrentFit().scale; }

    // Lays the node out as the reference rectangle (adds the UIRect if the
    // node has none). CreateCanvas calls it at once; Awake calls it again.
    void Configure();
    UIRect& rect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
