#pragma once
#include "common/Vec2.h"

// The running engine's primary pointer, as game code reads it.
struct Input {
    static bool PointerWentDown();  // pressed during this frame
    static bool PointerWentUp();    // released during this frame
    static bool PointerHeld();
    static Vec2 PointerPosition();  // screen pixels, origin bottom left
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);
};
