/*
 * Draws a whole frame: clears the canvas, sorts the cameras, renders each one and places the UI
 * among them. For each camera it picks a target, fills a GlFrameContext, clears, draws
 * backgrounds, then runs the mesh and world passes. A camera with an active effect renders into an
 * offscreen texture first, which a fullscreen triangle then copies to the canvas. Init must
 * succeed before RenderFrame. The passes share GL state, the resource cache and the frame's stats,
 * so the order of steps matters.
 */
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/GlShaderSources.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraEffect.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/Node.h"

// Stops at the first failure, with the reason left in error.
bool GlRenderer::Init(std::string& error) {
    if (!meshes_.Init(error) || !world_.Init(error) || !ui_.Init(error)) return false;
    if (!background_.Build(GlShaderSources::kFullscreenVertex, GlShaderSources::kBackgroundFragment, error)) return false;
    if (!vignette_.Build(GlShaderSources::kFullscreenVertex, GlShaderSources::kVignetteFragment, error)) return false;
    bgTop_ = background_.Uniform("_TopColor");
    bgBottom_ = background_.Uniform("_BottomColor");
    bgFlash_ = background_.Uniform("_Flash");
    vigSource_ = vignette_.Uniform("uSource");
    vigColor_ = vignette_.Uniform("_Color");
    vigStrength_ = vignette_.Uniform("_Strength");
    vigRadius_ = vignette_.Uniform("_Radius");
    // The fullscreen triangle needs no attributes; an empty vertex array keeps those of other
    // passes out of its draw.
    glGenVertexArrays(1, &emptyVao_);
    cameras_.reserve(8);
    return true;
}

// One triangle that covers the viewport; its vertex shader makes the corners
// from gl_VertexID, so no vertex buffer is bound. No depth test or blending.
void GlRenderer::DrawFullscreenTriangle() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.drawCalls++;
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::DrawBackground(const Material& m) {
    static const int top = Material::PropertyToID("_TopColor");
    static const int bottom = Material::PropertyToID("_BottomColor");
    static const int flash = Material::PropertyToID("_Flash");
    background_.Use();
    GlProgram::Set(bgTop_, m.GetColor(top));
    GlProgram::Set(bgBottom_, m.GetColor(bottom));
    GlProgram::Set(bgFlash_, m.GetFloat(flash));
    DrawFullscreenTriangle();
}

// Samples source while drawing into the bound framebuffer, so the caller must first bind a
// different target than the one that owns this texture.
void GlRenderer::ApplyEffect(const Material& m, GLuint source) {
    static const int color = Material::PropertyToID("_Color");
    static const int strength = Material::PropertyToID("_Strength");
    static const int radius = Material::PropertyToID("_Radius");
    vignette_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    GlProgram::Set(vigSource_, 0);
    GlProgram::Set(vigColor_, m.GetColor(color));
    // The defaults apply only when the material has no such value; an explicit 0 is kept.
    GlProgram::Set(vigStrength_, m.HasFloat("_Strength") ? m.GetFloat(strength) : 0.35f);
    GlProgram::Set(vigRadius_, m.HasFloat("_Radius") ? m.GetFloat(radius) : 0.75f);
    DrawFullscreenTriangle();
}

void GlRenderer::RenderCamera(Camera& camera, const GlFrameTarget& target) {
    // The camera's rectangle inside the canvas area.
    int vx = target.viewportX + int(std::lround(camera.rect.x * target.viewportWidth));
    int vy = target.viewportY + int(std::lround(camera.rect.y * target.viewportHeight));
    // Rounded to whole pixels: half of 801 is 400.5 and becomes 401. The minimum of 1 keeps the
    // aspect division below and the offscreen size valid for an empty rectangle.
    int vw = std::max(1, int(std::lround(camera.rect.width * target.viewportWidth)));
    int vh = std::max(1, int(std::lround(camera.rect.height * target.viewportHeight)));

    const CameraEffect* effect = camera.node().GetComponent<CameraEffect>();
    // Ensure comes last, so the offscreen target is created only for an active effect. If it
    // fails, the camera draws straight to the canvas without the effect.
    bool useEffect = effect && effect->enabled() && effect->material && effectTarget_.Ensure(vw, vh);
    if (useEffect) {
        glBindFramebuffer(GL_FRAMEBUFFER, effectTarget_.framebuffer());
        glViewport(0, 0, vw, vh);
        glDisable(GL_SCISSOR_TEST);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(vx, vy, vw, vh);
        // glClear ignores the viewport, so only the scissor keeps this camera's clear off the rest
        // of the canvas. The offscreen target is cleared whole and needs none.
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
    }

    GlFrameContext f;
    // Unit scale keeps the node's own scale out of the view matrix and the basis vectors.
    Mat4 camToWorld = Mat4::TRS(camera.node().Position(), camera.node().Rotation(), Vec3::One());
    f.view = camToWorld.Inverse();
    f.proj = camera.ProjectionMatrix(float(vw) / float(vh));
    f.cameraPos = camToWorld.Translation();
    f.cameraRight = camToWorld.MultiplyVector(Vec3::Right());
    f.cameraUp = camToWorld.MultiplyVector(Vec3::Up());
    f.cameraForward = camToWorld.MultiplyVector(Vec3::Forward());
    f.fogOn = RenderSettings::Current().fog;
    f.fogColor = RenderSettings::Current().fogColor;
    f.fogStart = RenderSettings::Current().fogStartDistance;
    f.fogEnd = RenderSettings::Current().fogEndDistance;
    // The setting points the way the light travels; the shaders are given the direction towards
    // it.
    f.lightDir = (-RenderSettings::Current().lightDirection).Normalized();
    f.lightColor = RenderSettings::Current().lightColor;
    f.time = time_;
    f.deltaTime = deltaTime_;
    f.stats = &stats_;

    // Depth clears obey the depth mask, so writing must be on here.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case Camera::ClearFlags::Background:
        case Camera::ClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case Camera::ClearFlags::Nothing: break;
    }
    glDisable(GL_SCISSOR_TEST);
    if (camera.clearFlags == Camera::ClearFlags::Background && camera.backgroundMaterial)
        DrawBackground(*camera.backgroundMaterial);
    // Replaces the lists of the previous camera, so both mesh draws below must come before the
    // next Gather.
    meshes_.Gather(camera, f);
    // Backgrounds go in before the meshes. With the depth test off they write no depth, so
    // everything later can cover them.
    for (const Material* bg : meshes_.backgrounds()) DrawBackground(*bg);

    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a surface at exactly the same depth draw over an earlier one.
    glDepthFunc(GL_LEQUAL);
    glCullFace(GL_BACK);
    meshes_.DrawOpaque(cache_, f);
    // Follows the opaque meshes so that it blends over their colours and is hidden by their depth.
    meshes_.DrawTransparent(cache_, f);
    world_.Draw(camera, cache_, f);
    // The last material may have left culling on; the effect's triangle is drawn without it.
    glDisable(GL_CULL_FACE);

    if (useEffect) {
        // The offscreen image goes back to the camera's own rectangle on the canvas.
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glViewport(vx, vy, vw, vh);
        ApplyEffect(*effect->material, effectTarget_.colorTexture());
    }
}

void GlRenderer::RenderFrame(const GlFrameTarget& target, float time, float deltaTime) {
    stats_ = {};
    // The cache's counters run on across frames, so the frame's share is the difference from these
    // starting values.
    const long long texturesBefore = cache_.texturesCreated();
    const long long buffersBefore = cache_.buffersCreated();
    const long long uploadsBefore = cache_.uploads();
    time_ = time;
    deltaTime_ = deltaTime;
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // A scissor left on would limit the clear, which has to reach the bars around the camera area
    // too.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.width, target.height);
    glClearColor(target.barColor.r, target.barColor.g, target.barColor.b, 1);
    glClearDepthf(1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The default front faces: counter-clockwise as seen on screen.
    glFrontFace(GL_CCW);

    // Sorting a copy leaves the world's own list in its order, and the vector's storage is reused.
    cameras_.assign(RenderWorld::Get().cameras.items().begin(), RenderWorld::Get().cameras.items().end());
    // Insertion sort: stable, and no temporary buffer for a handful of cameras.
    auto before = [](const Camera* a, const Camera* b) {
        // Cameras over the UI go last whatever their depth: depths 5, 0 and an over-UI camera at
        // -1 are drawn as 0, 5, -1.
        if (a->drawOverUi != b->drawOverUi) return !a->drawOverUi;
        return a->depth < b->depth;
    };
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && before(cameras_[j], cameras_[j - 1]); --j) std::swap(cameras_[j], cameras_[j - 1]);
    bool uiDrawn = false;
    const int vp[4] = {target.viewportX, target.viewportY, target.viewportWidth, target.viewportHeight};
    for (Camera* c : cameras_) {
        // The UI is drawn once, just before the first camera that belongs above it. Without such a
        // camera it follows the loop.
        if (c->drawOverUi && !uiDrawn) {
            // The target is bound again because a camera may have left another framebuffer bound.
            glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
            ui_.Draw(cache_, vp, stats_);
            uiDrawn = true;
        }
        RenderCamera(*c, target);
    }
    if (!uiDrawn) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        ui_.Draw(cache_, vp, stats_);
    }
    // Cleanup runs on every 300th frame, after all drawing, so nothing gathered for this frame is
    // still needed.
    if (++frames_ % 300 == 0) {
        world_.SweepFonts();
        cache_.Sweep();
        meshes_.SweepPhases(time);
    }
    stats_.texturesCreated = int(cache_.texturesCreated() - texturesBefore);
    stats_.buffersCreated = int(cache_.buffersCreated() - buffersBefore);
    stats_.uploads = int(cache_.uploads() - uploadsBefore);
}
