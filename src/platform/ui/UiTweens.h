#pragma once
#include "common/Color.h"
#include "common/Vec2.h"
#include "platform/tween/Tween.h"

class ScrollView;
class UIGraphic;
class UIPanel;
class UIRect;

// Tweens of UI properties, built on the tween library's generic entry point
// and following its timing contract (platform/tween/Tweens.h).
//
// Every one of them is a tween of the component's node, so
// Tweens::Kill(node) and Tweens::Complete(node) stop or finish them along
// with the node's scale and position tweens, and they end when the node is
// destroyed. One whose component is removed from a still-living node stops
// writing. Returns the handle for ease, delay and completion action; the
// default ease is the library's (out-quad).
class UiTweens {
public:
    // Alpha of an image's or a text's colour.
    static Tween Fade(UIGraphic& graphic, float alpha, float duration);
    // Group alpha of a panel.
    static Tween Fade(UIPanel& panel, float alpha, float duration);
    // The whole colour of an image or a text.
    static Tween ColorTo(UIGraphic& graphic, Color to, float duration);

    static Tween AnchorPos(UIRect& rect, Vec2 to, float duration);
    static Tween AnchorPosX(UIRect& rect, float to, float duration);
    static Tween AnchorPosY(UIRect& rect, float to, float duration);
    static Tween SizeDelta(UIRect& rect, Vec2 to, float duration);
    static Tween AnchorMax(UIRect& rect, Vec2 to, float duration);

    // The scroll view's normalised position (see ScrollView).
    static Tween NormalizedPos(ScrollView& scroll, Vec2 to, float duration);
    static Tween HorizontalNormalizedPos(ScrollView& scroll, float to, float duration);
};
