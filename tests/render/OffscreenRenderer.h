#pragma once
#include <memory>
#include <string>

#include "platform/desktop/EglOffscreenContext.h"
#include "platform/gl/GlCapture.h"
#include "platform/gl/GlRenderTarget.h"
#include "platform/gl/GlRenderer.h"

// A surfaceless GL context, the renderer and a framebuffer of a fixed size:
// everything a pixel test or a benchmark needs to draw the engine offscreen.
class OffscreenRenderer {
public:
    bool Create(int width, int height, std::string& error) {
        if (!context_.Create(error)) return false;
        if (!target_.Ensure(width, height)) {
            error = "framebuffer incomplete";
            return false;
        }
        return renderer_.Init(error);
    }
    void Render(float time = 0, float dt = 1.0f / 60) {
        renderer_.RenderFrame(GlFrameTarget::Full(target_.framebuffer(), target_.width(), target_.height()), time, dt);
    }
    ImageData Read() { return GlReadPixels(target_.framebuffer(), 0, 0, target_.width(), target_.height()); }
    void Finish() { glFinish(); }
    GlRenderer& renderer() { return renderer_; }

private:
    EglOffscreenContext context_;
    GlRenderTarget target_;
    GlRenderer renderer_;
};
