#pragma once
#include <string_view>
#include <vector>

#include "platform/render/FontAtlas.h"

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextLayoutOptions {
    float size = 1;        // line height in output units
    float wrapWidth = 0;   // 0: no wrapping (only '\n' breaks lines)
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    float lineSpacing = 1;
};

// One glyph quad, y up, relative to the anchor point the alignment names (the
// left/centre/right of the block, and its top/middle/bottom).
struct GlyphQuad {
    float x0, y0, x1, y1;  // output units
    float u0, v0, u1, v1;  // normalised atlas coordinates, v from the top
};

struct TextLayoutResult {
    float width = 0;   // widest line
    float height = 0;  // all lines
    int lines = 0;
};

// Lays out UTF-8 text; appends to `out` (which the caller reuses, so steady
// state allocates nothing). Unknown glyphs are skipped with the width of '?'.
TextLayoutResult LayoutText(const FontAtlas& font, std::string_view text, const TextLayoutOptions& options,
                            std::vector<GlyphQuad>& out);
