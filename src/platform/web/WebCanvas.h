#pragma once
#include "common/Vec2.h"

// The page's drawing canvas. Its drawing buffer is kept at the CSS size times
// the device pixel ratio, so the game draws at the screen's real resolution.
// The game's area is the largest centred rectangle of the game's aspect in
// it (the rest shows as bars), as in the desktop window; the engine's screen
// is that area, and pointer positions are converted from page coordinates
// (CSS pixels, origin top left) to area pixels with the origin at its bottom
// left.
class WebCanvas {
public:
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;  // drawing-buffer pixels, from the bottom left
    };

    // `selector` names the canvas element, e.g. "#canvas". An aspect
    // (width / height) of 0 gives the game the whole canvas.
    WebCanvas(const char* selector, float aspect) : selector_(selector), aspect_(aspect) {}

    // Reads the canvas's CSS box and the pixel ratio and resizes the drawing
    // buffer if either changed. Returns true when the size changed.
    bool Fit();

    Vec2 ToScreen(double clientX, double clientY) const;

    const char* selector() const { return selector_; }
    int width() const { return width_; }    // drawing-buffer pixels
    int height() const { return height_; }  // drawing-buffer pixels
    const Area& area() const { return area_; }
    double pixelRatio() const { return pixelRatio_; }

private:
    void PlaceArea();

    const char* selector_;
    float aspect_;
    double cssLeft_ = 0, cssTop_ = 0, cssWidth_ = 0, cssHeight_ = 0;
    double pixelRatio_ = 1;
    int width_ = 0, height_ = 0;
    Area area_;
};
