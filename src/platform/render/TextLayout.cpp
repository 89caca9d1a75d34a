/*
 * Turns UTF-8 text into textured quads in two passes: the text is first cut into byte ranges with
 * their widths, then each range is walked again to place its glyphs relative to the anchor. Both
 * passes measure in atlas pixels; scaling to output units happens as quads and sizes are written.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>

namespace {
struct Line {
    // The end is exclusive and leaves out the newline or space the line broke at.
    size_t begin, end;  // byte range
    float width;
};

float Advance(const FontAtlas& font, uint32_t cp) {
    if (const auto* g = font.Find(cp)) return g->advance;
    if (const auto* q = font.Find('?')) return q->advance;
    return 0;
}

// Breaks text into lines at '\n' and, when wrapping, at the last space that
// keeps the line within maxWidth (atlas pixels). At most 64 lines.
int BreakLines(const FontAtlas& font, std::string_view text, float maxWidth, Line* lines, int maxLines) {
    int count = 0;
    size_t i = 0, lineStart = 0, lastSpace = std::string_view::npos;
    float width = 0, widthAtSpace = 0;
    while (i < text.size() && count < maxLines) {
        size_t at = i;
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            lines[count++] = {lineStart, at, width};
            lineStart = i;
            width = 0;
            lastSpace = std::string_view::npos;
            continue;
        }
        float adv = Advance(font, cp);
        // Noted before the width test, so a space that itself overflows can still end the line.
        if (cp == ' ') {
            lastSpace = at;
            widthAtSpace = width;
        }
        // A line's first character stays even when it is too wide; otherwise it would break off
        // empty lines up to the limit. With advances of 10 and maxWidth 50, "aaa bbb" overflows at
        // the second b (50 + 10), so the line ends at the space with width 30 and scanning
        // restarts at the first b.
        if (maxWidth > 0 && width + adv > maxWidth && at > lineStart) {
            if (lastSpace != std::string_view::npos && lastSpace > lineStart) {
                lines[count++] = {lineStart, lastSpace, widthAtSpace};
                lineStart = lastSpace + 1;
                i = lineStart;
            } else {
                lines[count++] = {lineStart, at, width};
                lineStart = at;
                i = at;
            }
            width = 0;
            lastSpace = std::string_view::npos;
            continue;
        }
        width += adv;
    }
    // The remainder is a line too, so empty text gives one empty line. Once maxLines is reached,
    // the rest is dropped.
    if (count < maxLines) lines[count++] = {lineStart, text.size(), width};
    return count;
}
}  // namespace

TextLayoutResult LayoutText(const FontAtlas& font, std::string_view text, const TextLayoutOptions& o,
                            std::vector<GlyphQuad>& out) {
    TextLayoutResult result;
    if (font.pixelHeight <= 0 || font.image.width <= 0) return result;
    const float lineH = font.LineHeight();
    const float scale = o.size / lineH;  // atlas pixels to output units
    constexpr int kMaxLines = 64;
    Line lines[kMaxLines];
    int n = BreakLines(font, text, o.wrapWidth > 0 ? o.wrapWidth / scale : 0, lines, kMaxLines);
    const float step = lineH * o.lineSpacing;
    // The first line counts in full and later ones add a step: three lines of height 10 with step
    // 12 make 34.
    const float blockH = lineH + step * float(n - 1);
    float top = o.alignV == TextAlignV::Top ? 0 : o.alignV == TextAlignV::Middle ? blockH * 0.5f : blockH;
    const float iw = 1.0f / float(font.image.width), ih = 1.0f / float(font.image.height);
    for (int l = 0; l < n; ++l) {
        const Line& line = lines[l];
        result.width = std::max(result.width, line.width * scale);
        float penX = o.alignH == TextAlignH::Left ? 0 : o.alignH == TextAlignH::Center ? -line.width * 0.5f : -line.width;
        float baseline = top - font.ascent - step * float(l);  // y up, atlas pixels
        for (size_t i = line.begin; i < line.end;) {
            uint32_t cp = NextCodepoint(text, i);
            const FontAtlas::Glyph* g = font.Find(cp);
            if (!g) {
                penX += Advance(font, cp);
                continue;
            }
            if (g->x1 > g->x0) {
                // Glyph boxes count y downward from the baseline while quads count it upward, so
                // y1 gives the quad's y0.
                out.push_back({(penX + g->x0) * scale, (baseline - g->y1) * scale, (penX + g->x1) * scale,
                               (baseline - g->y0) * scale, g->u0 * iw, g->v0 * ih, g->u1 * iw, g->v1 * ih});
            }
            penX += g->advance;
        }
    }
    result.height = blockH * scale;
    result.lines = n;
    return result;
}
