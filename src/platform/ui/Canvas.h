#pragma once
#include "common/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Rect2.h"

class UIRect;

// The root of a UI tree; a canvas node must be a root node.
//
// Canvas units: the portrait reference rectangle is 1080 x 1920 units with its
// lower-left corner at (0, 0), y up. On screen it is scaled uniformly to fit
// (matching width or height, whichever is tighter) and centred, so the
// reference rectangle always shows whole and the screen's extra width or
// height lies beyond its edges, at negative units or past 1080 / 1920.
//
// The canvas's own rectangle is its layout area: the screen's safe area in
// canvas units, so children anchored to its edges sit at the real edges of
// any screen, clear of notches and home indicators. A wide screen (beyond
// 3:4) keeps a portrait column of that aspect, centred; the 3D view fills the
// rest. The UI system refits every canvas when the screen changes.
//
// Screen pixels have their origin at the bottom left, like canvas units.
// Canvases with a higher sortingOrder are drawn above (and hit before) lower
// ones; equal orders stack in the order the canvases were enabled.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;
    // The widest layout area, width / height.
    static constexpr float kMaxLayoutAspect = 3.0f / 4.0f;

    int sortingOrder = 0;

    // screen pixel = offset + canvas unit * scale
    struct Fit {
        float scale = 1;
        Vec2 offset;
    };
    static Fit FitTo(int screenWidth, int screenHeight);
    // The whole screen in canvas units.
    static Rect2 ScreenArea(int screenWidth, int screenHeight);
    // The safe area in canvas units, narrowed to the widest column.
    static Rect2 LayoutArea(const ScreenInfo& screen);

    // For the running engine's screen.
    static Fit CurrentFit();
    static Rect2 CurrentScreenArea();
    static Rect2 CurrentLayoutArea();
    static Vec2 ScreenToCanvas(Vec2 screenPixels);
    static Vec2 CanvasToScreen(Vec2 canvasUnits);
    static float ScaleFactor() { return CurrentFit().scale; }

    // Lays the node out as the layout area of the current screen (adds the
    // UIRect if the node has none). CreateCanvas calls it at once; Awake
    // calls it again.
    void Configure();
    // Lays the node out as `area` when it is not laid out so already.
    void FitArea(const Rect2& area);
    UIRect& rect() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect2 area_{{-1, -1}, {-1, -1}};
};
