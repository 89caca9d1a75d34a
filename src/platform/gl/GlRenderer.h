#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlMeshPass.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlRenderTarget.h"
#include "platform/gl/GlResourceCache.h"
#include "platform/gl/GlUiPass.h"
#include "platform/gl/GlWorldPass.h"
#include "platform/render/RenderStats.h"

class Camera;
class Material;

// Where a frame goes: a framebuffer (0 = the window) of `width` x `height`
// pixels, and the rectangle inside it that the cameras and the UI fill
// (normally all of it); the rest is cleared to the bar colour.
struct GlFrameTarget {
    GLuint framebuffer = 0;
    int width = 0, height = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    Color barColor = Color(0, 0, 0, 1);

    // The whole target as the canvas.
    static GlFrameTarget Full(GLuint fbo, int w, int h) { return {fbo, w, h, 0, 0, w, h}; }
};

// Draws everything the engine holds: every enabled camera in depth order
// (background, opaque meshes, transparent meshes, lines and trails,
// particles, 3D texts, then its camera effect), the UI canvases, and the
// cameras that draw over the UI. OpenGL ES 3.0 / WebGL2 only; the caller owns
// the context and makes it current.
class GlRenderer {
public:
    bool Init(std::string& error);
    void RenderFrame(const GlFrameTarget& target, float time, float deltaTime);
    const RenderStats& stats() const { return stats_; }
    GlResourceCache& cache() { return cache_; }

private:
    void RenderCamera(Camera& camera, const GlFrameTarget& target);
    void DrawFullscreenTriangle();
    void DrawBackground(const Material& m);
    void ApplyEffect(const Material& m, GLuint sourceTexture);

    GlResourceCache cache_;
    GlMeshPass meshes_;
    GlWorldPass world_;
    GlUiPass ui_;
    GlProgram background_, vignette_;
    GLint bgTop_ = -1, bgBottom_ = -1, bgFlash_ = -1;
    GLint vigSource_ = -1, vigColor_ = -1, vigStrength_ = -1, vigRadius_ = -1;
    GLuint emptyVao_ = 0;
    GlRenderTarget effectTarget_;
    RenderStats stats_;
    std::vector<Camera*> cameras_;
    float time_ = 0, deltaTime_ = 0;
    long long frames_ = 0;
};
