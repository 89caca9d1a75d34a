#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"

// A font baked into one texture: glyph rectangles and metrics in atlas pixels
// at `pixelHeight`. The image is white with coverage in alpha, so a text's
// colour is a plain multiply.
struct FontAtlas {
    struct Glyph {
        uint32_t codepoint = 0;
        // Atlas rectangle, pixels, rows from the top.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // Quad relative to the pen on the baseline, pixels, y down.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float advance = 0;
    };

    ImageData image;
    float pixelHeight = 0;  // size the glyphs were baked at
    float ascent = 0;       // baseline to the top of the line, pixels
    float descent = 0;      // baseline to the bottom, pixels (negative)
    float lineGap = 0;
    std::vector<Glyph> glyphs;  // sorted by codepoint
    // Bumped by whoever changes `image`, so the renderer's copies of the
    // atlas are made again (they are kept per atlas and version).
    uint32_t version = 0;

    const Glyph* Find(uint32_t codepoint) const;
    float LineHeight() const { return ascent - descent + lineGap; }
};

// Decodes one UTF-8 code point at s[i] and advances i (bad bytes give U+FFFD).
uint32_t NextCodepoint(std::string_view s, size_t& i);
