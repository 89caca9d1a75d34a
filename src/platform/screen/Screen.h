#pragma once

// Pixels along each edge of the screen that the device covers or reserves
// (a notch, rounded corners, a home indicator); the rest is the safe area.
struct SafeInsets {
    int left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const SafeInsets&) const = default;
};

// Size of the drawing surface in pixels; the backend keeps it current.
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 160;
    SafeInsets safeInsets;
};

struct Screen {
    static int width();
    static int height();
    static float dpi();
    static SafeInsets safeInsets();
};
