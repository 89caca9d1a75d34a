#pragma once
#include "common/Vec2.h"

// The primary pointer as the UI sees it, handed to button and scroll hooks.
// Positions are in canvas units.
struct UIPointer {
    Vec2 position;
    Vec2 pressPosition;  // where the current press began
    Vec2 delta;          // movement since the previous event of this press
    Vec2 screenPosition; // pixels, origin bottom left
};
