/*
 * Rebuilds and draws the blended parts of the 3D view on each Draw: lines and trails first, then
 * particles, then texts. Draw sets up blending and turns depth writes off for all three, so the
 * helpers rely on state it has set. Each stage gathers its geometry on the CPU from RenderWorld,
 * uploads it once, then draws ranges of it. Strips and texts share the colour shader and differ in
 * the bound texture, while particles use instancing with their own shader. Font textures are
 * cached by atlas and version.
 */
#include "platform/gl/GlWorldPass.h"

#include <algorithm>
#include <cmath>

#include "common/ColorGradient.h"
#include "platform/gl/GlBufferUpload.h"
#include "platform/gl/GlShaderSources.h"
#include "platform/render/Camera.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextMesh3D.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Node.h"

namespace {
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
const int kColor = Material::PropertyToID("_Color");
const int kMainTex = Material::PropertyToID("_MainTex");
}  // namespace

// Uniform lookups wait for both builds because locations exist only in a linked program. A failed
// build returns before any vertex array or buffer is generated here.
bool GlWorldPass::Init(std::string& error) {
    if (!color_.Build(GlShaderSources::kColorVertex, GlShaderSources::kColorFragment, error)) return false;
    if (!billboard_.Build(GlShaderSources::kBillboardVertex, GlShaderSources::kBillboardFragment, error)) return false;
    colorLoc_.Find(color_);
    billboardLoc_.Find(billboard_);
    colorTex_ = color_.Uniform("uTexture");
    billboardTex_ = billboard_.Uniform("_MainTex");
    billboardHasTex_ = billboard_.Uniform("uHasMainTex");
    strips_.Init();
    texts_.Init();
    // A square from -1 to 1 in the order of the four-vertex fan in DrawBillboards, which repeats
    // it for each particle.
    const float corners[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glGenBuffers(1, &billboardBuffer_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array remembers quadVbo_ for attribute 0 because that buffer is bound at this
    // call. DrawBillboards can then bind another buffer for attributes 1 to 3.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glBindVertexArray(0);
    billboards_.reserve(1024);
    // One more than the trail's own limit, since BuildStrips puts the node's position in front of
    // the stored points.
    scratchPoints_.reserve(TrailRenderer::kMaxPoints + 1);
    glyphs_.reserve(256);
    return true;
}

// The returned reference points into the map: adding other fonts leaves it valid, but it dies when
// SweepFonts erases the entry.
const std::shared_ptr<Texture>& GlWorldPass::FontTexture(const std::shared_ptr<const FontAtlas>& font) {
    FontEntry& e = fonts_[font.get()];
    // A new entry starts with version 0, so the texture test is what catches a font whose own
    // version is 0.
    if (!e.texture || e.version != font->version) {
        e.font = font;
        e.version = font->version;
        e.texture = Texture::Create(font->image, "font");
        e.texture->mipmaps = true;
    }
    return e.texture;
}

void GlWorldPass::SweepFonts() {
    // use_count 1: only this cache holds it (0 is a borrowed atlas: kept).
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->second.font.use_count() == 1) it = fonts_.erase(it);
        else ++it;
    }
}

// Points in drawing order; for a trail, point 0 is the node (newest).
void GlWorldPass::AddStrip(const Vec3* p, int n, float w0, float w1, Color c0, Color c1, const GlFrameContext& frame,
                           const ColorGradient* gradient) {
    // n points become 2n vertices and 2(n - 1) triangles, with nothing joining them to the strip
    // added before.
    if (n < 2) return;
    // Total length, so width and colour blend by distance along the line.
    float total = 0;
    for (int i = 1; i < n; ++i) total += Vec3::Distance(p[i - 1], p[i]);
    // Also keeps the division for t below away from zero when the points coincide.
    if (total <= 1e-6f) return;
    float run = 0;
    uint32_t prevA = 0, prevB = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0) run += Vec3::Distance(p[i - 1], p[i]);
        // Points at 0, 1 and 4 units along a straight line give t = 0, 0.25 and 1. With widths
        // from 0.4 to 0, the middle point is 0.3 wide, so w is 0.15 to each side.
        float t = run / total;
        // Inner points use the direction between their two neighbours, so adjoining segments share
        // one edge. The clamped indices leave each end point with its single segment.
        Vec3 tangent = p[std::min(i + 1, n - 1)] - p[std::max(i - 1, 0)];
        Vec3 toCamera = frame.cameraPos - p[i];
        Vec3 side = Vec3::Cross(tangent, toCamera).Normalized();
        // A usable side has length 1. When the line points straight at the camera the cross
        // product vanishes, and the camera's right axis takes its place.
        if (side.SqrLength() < 0.5f) side = frame.cameraRight;
        float w = (w0 + (w1 - w0) * t) * 0.5f;
        Color c = gradient ? gradient->Evaluate(t) : Color::Lerp(c0, c1, t);
        if (gradient) c = Mul(c, c0);
        uint32_t a = strips_.AddVertex(p[i] - side * w, 0.5f, 0.5f, c);
        uint32_t b = strips_.AddVertex(p[i] + side * w, 0.5f, 0.5f, c);
        if (i > 0) {
            strips_.AddTriangle(prevA, prevB, b);
            strips_.AddTriangle(prevA, b, a);
        }
        prevA = a;
        prevB = b;
    }
}

void GlWorldPass::BuildStrips(const Camera& camera, const GlFrameContext& frame) {
    strips_.Clear();
    for (LineRenderer* l : RenderWorld::Get().lines.items()) {
        if (!camera.DrawsLayer(l->node().layer) || l->positionCount() < 2) continue;
        Color tint = l->sharedMaterial ? l->sharedMaterial->GetColor(kColor) : Color::White();
        if (tint.a <= 0.002f) continue;
        AddStrip(l->positions().data(), l->positionCount(), l->startWidth, l->endWidth, Mul(l->startColor, tint),
                 Mul(l->endColor, tint), frame, nullptr);
    }
    for (TrailRenderer* t : RenderWorld::Get().trails.items()) {
        // One stored point is enough, because the node's position supplies the other end.
        if (!camera.DrawsLayer(t->node().layer) || t->pointCount() < 1) continue;
        scratchPoints_.clear();
        scratchPoints_.push_back(t->node().Position());
        for (int i = t->pointCount() - 1; i >= 0; --i) {
            Vec3 q = t->point(i).position;
            // Drops a point that sits on the last kept one, such as a newest point equal to the
            // node. If only the node remains, AddStrip gets n = 1 and adds nothing.
            if (Vec3::Distance(q, scratchPoints_.back()) > 1e-5f) scratchPoints_.push_back(q);
        }
        Color tint = t->sharedMaterial ? t->sharedMaterial->GetColor(kColor) : Color::White();
        AddStrip(scratchPoints_.data(), int(scratchPoints_.size()), t->startWidth, t->endWidth, tint, tint, frame,
                 &t->colorGradient);
    }
}

void GlWorldPass::Draw(const Camera& camera, GlResourceCache& cache, const GlFrameContext& frame) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces must not hide one another through the depth buffer. Writes go back on at
    // the end, since depth clears obey this mask too.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    BuildStrips(camera, frame);
    if (!strips_.empty()) {
        color_.Use();
        colorLoc_.Apply(frame);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache.White());
        GlProgram::Set(colorTex_, 0);
        strips_.Upload();
        strips_.Draw(0, strips_.indexCount());
        frame.stats->drawCalls++;
    }
    DrawBillboards(camera, cache, frame);
    DrawTexts(camera, cache, frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void GlWorldPass::DrawBillboards(const Camera& camera, GlResourceCache& cache, const GlFrameContext& frame) {
    // Systems are grouped by their texture so that all plain dots are one call.
    billboards_.clear();
    struct Group {
        const std::shared_ptr<Texture>* texture;
        size_t begin, end;
    };
    Group groups[8];
    int groupCount = 0;
    auto& systems = RenderWorld::Get().particleSystems.items();
    // Each pass takes the first texture not yet grouped and collects its systems. Textures A,
    // none, A, B give A (two systems), none, then B; the fourth pass finds nothing and stops.
    for (int pass = 0; pass < 8; ++pass) {
        const std::shared_ptr<Texture>* groupTex = nullptr;
        // Kept apart from groupTex because a null texture is a valid group of its own.
        bool found = false;
        size_t begin = billboards_.size();
        for (ParticleSystem* ps : systems) {
            if (ps->renderMode != ParticleSystem::RenderMode::Billboard || ps->particles().empty()) continue;
            if (!camera.DrawsLayer(ps->node().layer)) continue;
            const std::shared_ptr<Texture>* tex = nullptr;
            if (ps->sharedMaterial && ps->sharedMaterial->GetTexture(kMainTex)) tex = &ps->sharedMaterial->GetTexture(kMainTex);
            auto same = [](const std::shared_ptr<Texture>* a, const std::shared_ptr<Texture>* b) {
                return (a ? a->get() : nullptr) == (b ? b->get() : nullptr);
            };
            bool taken = false;
            for (int g = 0; g < groupCount; ++g) taken |= same(groups[g].texture, tex);
            if (taken) continue;
            if (!found) {
                groupTex = tex;
                found = true;
            }
            if (!same(tex, groupTex)) continue;
            Color tint = ps->sharedMaterial ? ps->sharedMaterial->GetColor(kColor) : Color::White();
            for (const auto& p : ps->particles()) {
                float t = p.age / p.lifetime;
                // With endSizeFactor 0.5, a particle halfway through its life has 1 + (0.5 - 1) *
                // 0.5 = 0.75 of its size. Alpha follows the same rule.
                float size = p.size * (1 + (ps->endSizeFactor - 1) * t);
                float alpha = 1 + (ps->endAlphaFactor - 1) * t;
                Color c = Mul(p.color, tint);
                // Rotation is counted in turns here: 0.25 becomes about 1.571 radians.
                Billboard b{{p.position.x, p.position.y, p.position.z, size},
                            {c.r, c.g, c.b, c.a * alpha},
                            {p.rotation.z * 6.2831853f, 0, 0, 0}};
                billboards_.push_back(b);
            }
        }
        if (!found) break;
        groups[groupCount++] = {groupTex, begin, billboards_.size()};
    }
    if (billboards_.empty()) return;
    frame.stats->particles += int(billboards_.size());
    glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
    GlUploadGrowing(GL_ARRAY_BUFFER, billboardCapacity_, billboards_.data(), billboards_.size() * sizeof(Billboard));
    billboard_.Use();
    billboardLoc_.Apply(frame);
    GlProgram::Set(billboardTex_, 0);
    glBindVertexArray(quadVao_);
    for (int g = 0; g < groupCount; ++g) {
        const Group& gr = groups[g];
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, gr.texture ? cache.TextureFor(*gr.texture) : cache.White());
        GlProgram::Set(billboardHasTex_, gr.texture ? 1.0f : 0.0f);
        glBindBuffer(GL_ARRAY_BUFFER, billboardBuffer_);
        const GLsizei stride = sizeof(Billboard);
        for (int a = 0; a < 3; ++a) {
            glEnableVertexAttribArray(GLuint(1 + a));
            // The group's start is built into the pointers, so they are set again for each group.
            // A Billboard is 48 bytes: for a group starting at index 10, attribute 3 begins at 480
            // + 32 = 512.
            glVertexAttribPointer(GLuint(1 + a), 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(gr.begin * sizeof(Billboard) + size_t(a) * 16));
            // Divisor 1 moves these attributes on once per particle, while the corners in
            // attribute 0 advance per vertex.
            glVertexAttribDivisor(GLuint(1 + a), 1);
        }
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, GLsizei(gr.end - gr.begin));
        frame.stats->drawCalls++;
    }
}

void GlWorldPass::DrawTexts(const Camera& camera, GlResourceCache& cache, const GlFrameContext& frame) {
    auto& texts = RenderWorld::Get().texts.items();
    if (texts.empty()) return;
    // One font per batch; the common case is the default font only.
    texts_.Clear();
    struct Range {
        const FontAtlas* font;
        size_t begin, end;
    };
    Range ranges[4];
    int rangeCount = 0;
    for (TextMesh3D* t : texts) {
        const auto& font = t->font ? t->font : RenderSettings::Current().defaultFont;
        if (!font || t->text.empty() || t->color.a <= 0.002f || !camera.DrawsLayer(t->node().layer)) continue;
        // A range covers consecutive texts with the same font, so fonts in the order A, B, A take
        // three ranges.
        if (rangeCount == 0 || ranges[rangeCount - 1].font != font.get()) {
            if (rangeCount == 4) break;
            ranges[rangeCount++] = {font.get(), texts_.indexCount(), texts_.indexCount()};
            // Called for its side effect: it fills or refreshes the fonts_ entry that the draw
            // loop looks up.
            FontTexture(font);
        }
        glyphs_.clear();
        TextLayoutOptions o;
        o.size = t->characterSize;
        o.alignH = t->alignH;
        o.alignV = t->alignV;
        LayoutText(*font, t->text, o, glyphs_);
        Mat4 m = t->node().LocalToWorld();
        Vec3 origin = m.Translation();
        Vec3 right = m.MultiplyVector(Vec3::Right());
        Vec3 up = m.MultiplyVector(Vec3::Up());
        // Camera axes replace the node's rotation, so its scale has to be put back by hand; the
        // position still comes from the node.
        if (t->faceCamera) {
            Vec3 s = t->node().LossyScale();
            right = frame.cameraRight * s.x;
            up = frame.cameraUp * s.y;
        }
        for (const GlyphQuad& g : glyphs_) {
            Vec3 p0 = origin + right * g.x0 + up * g.y0;
            Vec3 p1 = origin + right * g.x1 + up * g.y0;
            Vec3 p2 = origin + right * g.x1 + up * g.y1;
            Vec3 p3 = origin + right * g.x0 + up * g.y1;
            texts_.AddQuad(p0, p1, p2, p3, g.u0, g.v1, g.u1, g.v0, t->color);
        }
        ranges[rangeCount - 1].end = texts_.indexCount();
    }
    if (texts_.empty()) return;
    texts_.Upload();
    color_.Use();
    colorLoc_.Apply(frame);
    GlProgram::Set(colorTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    for (int r = 0; r < rangeCount; ++r) {
        // A text can lay out to no glyphs at all, which leaves its range empty.
        if (ranges[r].end == ranges[r].begin) continue;
        // The lookup cannot miss, because each range called FontTexture when it was opened.
        auto it = fonts_.find(ranges[r].font);
        glBindTexture(GL_TEXTURE_2D, cache.TextureFor(it->second.texture));
        texts_.Draw(ranges[r].begin, ranges[r].end - ranges[r].begin);
        frame.stats->drawCalls++;
    }
}
