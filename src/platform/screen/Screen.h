#pragma once

// Size of the drawing surface in pixels; the backend keeps it current.
struct ScreenInfo {
    int width = 1080;
    int height = 1920;
    float dpi = 160;
};

struct Screen {
    static int width();
    static int height();
    static float dpi();
};
