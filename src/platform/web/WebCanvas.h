#pragma once
#include "common/Vec2.h"
#include "platform/screen/Screen.h"

// The page's drawing canvas. Its drawing buffer is kept at the CSS size times
// the device pixel ratio, so the game draws at the screen's real resolution.
// The game's area is the whole canvas, or with an aspect the largest centred
// rectangle of that aspect in it (the rest shows as bars); the engine's
// screen is that area, and pointer positions are converted from page
// coordinates (CSS pixels, origin top left) to area pixels with the origin at
// its bottom left. The safe-area insets come from the page: the padding of
// its #safe-area element, which the page sets to env(safe-area-inset-*).
class WebCanvas {
public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;  // drawing-buffer pixels, from the bottom left
    };

    // `selector` names the canvas element, e.g. "#canvas". An aspect
    // (width / height) of 0 gives the game the whole canvas.
    WebCanvas(const char* selector, float aspect) : selector_(selector), aspect_(aspect) {}

    // Reads the canvas's CSS box, the pixel ratio and the safe-area insets,
    // and resizes the drawing buffer if the box or the ratio changed. Returns
    // true when the size or the insets changed.
    bool Fit();

    Vec2 ToScreen(double clientX, double clientY) const;

    const char* selector() const { return selector_; }
    int width() const { return width_; }    // drawing-buffer pixels
    int height() const { return height_; }  // drawing-buffer pixels
    const Area& area() const { return area_; }
    // Drawing-buffer pixels of the game's area along each edge that the
    // device covers (a notch, a home indicator).
    const SafeInsets& safeInsets() const { return safeInsets_; }
    double pixelRatio() const { return pixelRatio_; }

private:
    void PlaceArea();
    void ReadSafeInsets();

    const char* selector_;
    float aspect_;
    double cssLeft_ = 0, cssTop_ = 0, cssWidth_ = 0, cssHeight_ = 0;
    double pixelRatio_ = 1;
    int width_ = 0, height_ = 0;
    Area area_;
    SafeInsets safeInsets_;
};
