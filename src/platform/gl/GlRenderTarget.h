#pragma once
#include "platform/gl/GlApi.h"

// An offscreen framebuffer: an RGBA8 colour texture and a depth buffer. Used
// for the camera effect's source image and by offscreen tests and benchmarks.
class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget() { Release(); }
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // (Re)creates the target when the size changes; false if incomplete.
    bool Ensure(int width, int height);
    void Release();

    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};
