#pragma once
#include "common/Color.h"
#include "common/Vec2.h"
#include "platform/ui/Rect2.h"

class UIGraphic;

// One graphic to draw, in draw order (UISystem::CollectDrawItems). The
// renderer reads the graphic's own fields (sprite, fill amount, text, font
// size, alignment) through `graphic` and takes placement, colour and clip
// from here.
struct UIDrawItem {
    const UIGraphic* graphic = nullptr;
    Vec2 corners[4];  // canvas units: lower-left, upper-left, upper-right, lower-right
    Color color;      // alpha already multiplied by the enclosing panels
    Rect2 clip;       // canvas units; draw nothing outside it
};
