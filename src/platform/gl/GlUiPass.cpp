/*
 * Turns the UI system's draw items into textured quads in one mesh and draws them over the frame.
 * Draw collects the items, brings the atlas up to date, then lets images and texts append quads;
 * consecutive quads with the same page and clip rectangle share a batch. The mesh is uploaded once
 * and the batches are drawn in the order they were made, which is what puts later items on top, as
 * there is no depth test. Item, glyph and batch lists are members, so their storage is reused from
 * frame to frame.
 */
#include "platform/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/GlShaderSources.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"

bool GlUiPass::Init(std::string& error) {
    if (!program_.Build(GlShaderSources::kUiVertex, GlShaderSources::kColorFragment, error)) return false;
    loc_.Find(program_);
    texLoc_ = program_.Uniform("uTexture");
    mesh_.Init();
    items_.reserve(256);
    batches_.reserve(32);
    glyphs_.reserve(256);
    return true;
}

// A quad in the item's own frame: origin is its lower-left corner, ex and ey
// are unit vectors along its bottom and left edges (canvas units).
void GlUiPass::AddQuad(const Vec2& o, const Vec2& ex, const Vec2& ey, float x0, float y0, float x1, float y1,
                       float u0, float v0, float u1, float v1, Color c, int page, const Rect2& clip) {
    // Drops empty quads, such as the middle of a nine-slice whose borders use up the whole size.
    if (x1 <= x0 || y1 <= y0) return;
    auto at = [&](float x, float y) {
        Vec2 p = o + ex * x + ey * y;
        return Vec3(p.x, p.y, 0);
    };
    // Only the last batch is compared: joining an earlier one would draw this quad beneath items
    // that came before it.
    if (batches_.empty() || batches_.back().page != page || !(batches_.back().clip == clip))
        batches_.push_back({mesh_.indexCount(), 0, page, clip});
    mesh_.AddQuad(at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1), u0, v0, u1, v1, c);
    batches_.back().count = mesh_.indexCount() - batches_.back().first;
}

void GlUiPass::AddImage(const UIDrawItem& item, const UIImage& image) {
    const Sprite* sprite = image.sprite.empty() ? nullptr : SpriteRegistry::Current().Find(image.sprite);
    const GlUiAtlas::Entry& e = sprite ? atlas_.Find(sprite->texture.get()) : atlas_.White();
    // The corners run from lower left (0) to upper left (1), with lower right at 3. Taking the
    // axes from them keeps rotated and scaled items right.
    Vec2 o = item.corners[0];
    Vec2 bottom = item.corners[3] - item.corners[0];
    Vec2 left = item.corners[1] - item.corners[0];
    float w = bottom.Length(), h = left.Length();
    if (w <= 0 || h <= 0) return;
    Vec2 ex = bottom / w, ey = left / h;
    float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    float fillX = w * fill;
    auto clipX = [&](float x0, float x1, float u0, float u1, float y0, float y1, float v0, float v1) {
        // Cuts a quad at the fill edge, keeping its uv proportional.
        if (x0 >= fillX) return;
        if (x1 > fillX) {
            // For a slice from 20 to 80 cut at 50, (50 - 20) / (80 - 20) keeps half of its u
            // range, so the picture is cropped and not squeezed.
            u1 = u0 + (u1 - u0) * (fillX - x0) / (x1 - x0);
            x1 = fillX;
        }
        AddQuad(o, ex, ey, x0, y0, x1, y1, u0, v0, u1, v1, item.color, e.page, item.clip);
    };
    if (!sprite || !sprite->Sliced()) {
        // v0 is the image's top row: the quad's top edge.
        clipX(0, w, e.u0, e.u1, 0, h, e.v1, e.v0);
        return;
    }
    // Nine slices: borders keep their size, the middle stretches.
    float tw = float(sprite->texture->width()), th = float(sprite->texture->height());
    float s = sprite->borderScale;
    float bl = sprite->borderLeft * s, br = sprite->borderRight * s;
    float bb = sprite->borderBottom * s, bt = sprite->borderTop * s;
    // Borders wider than the item shrink to fit: 20 + 20 in a width of 30 gives a factor of 0.75
    // and borders of 15. The small minimum avoids dividing by zero when there are no borders.
    float kx = std::min(1.0f, w / std::max(bl + br, 1e-3f)), ky = std::min(1.0f, h / std::max(bb + bt, 1e-3f));
    bl *= kx, br *= kx, bb *= ky, bt *= ky;
    const float xs[4] = {0, bl, w - br, w};
    const float ys[4] = {0, bb, h - bt, h};
    float du = e.u1 - e.u0, dv = e.v1 - e.v0;
    // The uv cuts use the unscaled borders in texture pixels, so borderScale and the shrinking
    // above change the size on screen but not which pixels are shown. A border of 16 in a 64-pixel
    // texture takes a quarter of the entry's width.
    const float us[4] = {e.u0, e.u0 + du * sprite->borderLeft / tw, e.u1 - du * sprite->borderRight / tw, e.u1};
    // v runs from the top row down; ys run from the bottom up.
    const float vs[4] = {e.v1, e.v1 - dv * sprite->borderBottom / th, e.v0 + dv * sprite->borderTop / th, e.v0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) clipX(xs[i], xs[i + 1], us[i], us[i + 1], ys[j], ys[j + 1], vs[j], vs[j + 1]);
}

void GlUiPass::AddText(const UIDrawItem& item, const UIText& text) {
    const FontAtlas* font = atlas_.font();
    if (!font || text.text.empty() || font->pixelHeight <= 0) return;
    const UIRect* rect = text.node().GetComponent<UIRect>();
    Vec2 o = item.corners[0];
    Vec2 bottom = item.corners[3] - item.corners[0];
    Vec2 left = item.corners[1] - item.corners[0];
    float w = bottom.Length(), h = left.Length();
    // A rectangle collapsed along one axis still shows its text, with a default unit vector
    // standing in for the lost direction.
    if (w <= 0 && h <= 0) return;
    Vec2 ex = w > 0 ? bottom / w : Vec2(1, 0), ey = h > 0 ? left / h : Vec2(0, 1);
    // The node's own scale (a squeezed button) scales the text with it.
    float scale = rect && rect->Size().x > 0 ? w / rect->Size().x : 1.0f;
    // The alignment value counts row by row, three to a row: 5 gives 5 % 3 = 2, right, and 5 / 3 =
    // 1, middle.
    int a = int(text.alignment);
    TextLayoutOptions opt;
    // Converts the font size into the size the layout takes: 16 with a line height of 40 and a
    // pixel height of 32 becomes 20.
    opt.size = text.fontSize * scale * font->LineHeight() / font->pixelHeight;
    opt.wrapWidth = text.wrap ? w : 0;
    opt.alignH = a % 3 == 0 ? TextAlignH::Left : a % 3 == 1 ? TextAlignH::Center : TextAlignH::Right;
    opt.alignV = a / 3 == 0 ? TextAlignV::Top : a / 3 == 1 ? TextAlignV::Middle : TextAlignV::Bottom;
    glyphs_.clear();
    LayoutText(*font, text.text, opt, glyphs_);
    // The point in the item's frame to which the glyph offsets are added; y runs upwards, so top
    // alignment starts at h.
    float ax = opt.alignH == TextAlignH::Left ? 0 : opt.alignH == TextAlignH::Center ? w * 0.5f : w;
    float ay = opt.alignV == TextAlignV::Top ? h : opt.alignV == TextAlignV::Middle ? h * 0.5f : 0;
    const GlUiAtlas::Entry& e = atlas_.Font();
    float du = e.u1 - e.u0, dv = e.v1 - e.v0;
    for (const GlyphQuad& g : glyphs_) {
        // Glyph uvs are fractions of the font image and are mapped into its atlas entry. v runs
        // downwards, so v1 goes with the lower edge y0.
        AddQuad(o, ex, ey, ax + g.x0, ay + g.y0, ax + g.x1, ay + g.y1, e.u0 + g.u0 * du, e.v0 + g.v1 * dv,
                e.u0 + g.u1 * du, e.v0 + g.v0 * dv, item.color, e.page, item.clip);
    }
}

void GlUiPass::Draw(GlResourceCache& cache, const int (&vp)[4], RenderStats& stats) {
    UISystem* ui = UISystem::Find();
    if (!ui) return;
    ui->CollectDrawItems(items_);
    if (items_.empty()) return;
    // Sprites are made on first use: every one this frame shows must be in
    // the atlas before it is packed.
    SpriteRegistry& sprites = SpriteRegistry::Current();
    for (const UIDrawItem& item : items_)
        if (item.graphic->kind() == UIGraphic::Kind::Image) {
            const std::string& name = static_cast<const UIImage&>(*item.graphic).sprite;
            if (!name.empty()) sprites.Resolve(name);
        }
    // Must come before quads are added, since they store the page numbers and uvs of this packing.
    atlas_.Refresh();
    mesh_.Clear();
    batches_.clear();
    for (const UIDrawItem& item : items_) {
        // Skips what could not show: nearly transparent items, at the same 0.002 limit as the
        // shader's discard, and empty clip rectangles.
        if (item.color.a <= 0.002f || item.clip.max.x <= item.clip.min.x || item.clip.max.y <= item.clip.min.y) continue;
        if (item.graphic->kind() == UIGraphic::Kind::Image)
            AddImage(item, static_cast<const UIImage&>(*item.graphic));
        else
            AddText(item, static_cast<const UIText&>(*item.graphic));
    }
    if (mesh_.empty()) return;
    stats.uiQuads += int(mesh_.indexCount() / 6);
    mesh_.Upload();
    program_.Use();
    // Canvas units to the viewport, fitted as the UI toolkit fits them.
    Canvas::Fit fit = Canvas::FitTo(vp[2], vp[3]);
    const Rect2 screen = Canvas::ScreenArea(vp[2], vp[3]);
    GlFrameContext f;
    f.view = Mat4::Identity();
    // Inverts pixel = offset + canvas * scale at the viewport's edges. With a width of 1000, an
    // offset of 100 and a scale of 2, the range is -50 to 450, and canvas x = 0 lands on pixel
    // 100.
    f.proj = Mat4::Ortho(-fit.offset.x / fit.scale, (vp[2] - fit.offset.x) / fit.scale, -fit.offset.y / fit.scale,
                         (vp[3] - fit.offset.y) / fit.scale, -1, 1);
    loc_.Apply(f, false);
    GlProgram::Set(texLoc_, 0);
    glViewport(vp[0], vp[1], vp[2], vp[3]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target keeps its coverage: 0.5 drawn over 1 gives 0.5 + 0.5
    // = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    int boundPage = -1;
    for (const Batch& b : batches_) {
        if (b.count == 0) continue;
        if (b.page != boundPage) {
            glBindTexture(GL_TEXTURE_2D, cache.TextureFor(atlas_.Page(b.page)));
            boundPage = b.page;
        }
        // Only a mask narrower than the screen needs the scissor.
        bool clipped = b.clip.min.x > screen.min.x + 0.5f || b.clip.min.y > screen.min.y + 0.5f ||
                       b.clip.max.x < screen.max.x - 0.5f || b.clip.max.y < screen.max.y - 0.5f;
        if (clipped) {
            // glScissor counts from the framebuffer's corner, not the viewport's, hence the added
            // vp origin. Rounding outwards keeps partly covered pixels: 20.6 becomes 20 on the
            // lower side.
            int x0 = int(std::floor(vp[0] + fit.offset.x + b.clip.min.x * fit.scale));
            int y0 = int(std::floor(vp[1] + fit.offset.y + b.clip.min.y * fit.scale));
            int x1 = int(std::ceil(vp[0] + fit.offset.x + b.clip.max.x * fit.scale));
            int y1 = int(std::ceil(vp[1] + fit.offset.y + b.clip.max.y * fit.scale));
            glEnable(GL_SCISSOR_TEST);
            // A negative size is a GL error, which would leave the previous scissor in force.
            glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        mesh_.Draw(b.first, b.count);
        stats.drawCalls++;
    }
    // A scissor left on would also cut later draws and clears. Depth testing is switched back on,
    // but face culling stays off and the viewport and blend function stay as set here.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}
