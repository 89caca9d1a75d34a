#pragma once
#include "common/Vec2.h"

// The page's drawing canvas. Its drawing buffer is kept at the CSS size times
// the device pixel ratio, so the game draws at the screen's real resolution;
// pointer positions are converted from page coordinates (CSS pixels, origin
// top left) to drawing-buffer pixels with the origin at the bottom left.
class WebCanvas {
public:
    // `selector` names the canvas element, e.g. "#canvas".
    explicit WebCanvas(const char* selector) : selector_(selector) {}

    // Reads the canvas's CSS box and the pixel ratio and resizes the drawing
    // buffer if either changed. Returns true when the size changed.
    bool Fit();

    Vec2 ToScreen(double clientX, double clientY) const;

    const char* selector() const { return selector_; }
    int width() const { return width_; }    // drawing-buffer pixels
    int height() const { return height_; }  // drawing-buffer pixels
    double pixelRatio() const { return pixelRatio_; }

private:
    const char* selector_;
    double cssLeft_ = 0, cssTop_ = 0, cssWidth_ = 0, cssHeight_ = 0;
    double pixelRatio_ = 1;
    int width_ = 0, height_ = 0;
};
