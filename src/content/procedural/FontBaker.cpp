/*
 * Turns font bytes into a glyph atlas with stb_truetype and measures text against the result. Bake
 * filters the wanted code points, packs them into ever larger squares until they fit, and then
 * copies metrics, glyph boxes and pixels into the output. BakeFile reads a file and passes its
 * bytes to Bake, putting the path in front of an error. Bake writes the output only after packing
 * has succeeded, so a failed bake leaves the caller's atlas as it was.
 */
#include "content/procedural/FontBaker.h"

#include <algorithm>
#include <fstream>
#include <iterator>

// The implementation is compiled here, private to this file, so no other
// module's copy of stb can clash with it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace FontBaker {
namespace {
// Callers may pass null when they do not want the message.
void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}
}  // namespace

std::vector<uint32_t> Codepoints() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 32; c <= 126; ++c) cps.push_back(c);
    // × (multipliers), ° © • … — and the replacement character for bad text.
    for (uint32_t c : {0xD7u, 0xB0u, 0xA9u, 0x2022u, 0x2026u, 0x2014u, 0xFFFDu}) cps.push_back(c);
    return cps;
}

bool Bake(const std::vector<uint8_t>& fontFile, const FontBakeSettings& settings, FontAtlas& out, std::string* error) {
    stbtt_fontinfo info;
    // The empty test comes first because the calls after it read the header bytes. In a font
    // collection, index 0 picks the first font.
    if (fontFile.empty() || stbtt_GetNumberOfFonts(fontFile.data()) < 1 ||
        !stbtt_InitFont(&info, fontFile.data(), stbtt_GetFontOffsetForIndex(fontFile.data(), 0))) {
        SetError(error, "not a TrueType or OpenType font");
        return false;
    }
    std::vector<int> wanted;
    // Glyph index 0 means the font lacks the character, so such code points are dropped. The space
    // stays in regardless, since its advance is needed.
    for (uint32_t c : Codepoints())
        if (c == ' ' || stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) wanted.push_back(static_cast<int>(c));

    // Starting from 512 this tries 512, 1024, 2048 and 4096. A starting size above 4096 skips the
    // loop and ends in the error.
    for (int size = settings.atlasSize; size <= 4096; size *= 2) {
        std::vector<uint8_t> alpha(static_cast<size_t>(size) * static_cast<size_t>(size));
        std::vector<stbtt_packedchar> packed(wanted.size());
        stbtt_pack_context ctx;
        if (!stbtt_PackBegin(&ctx, alpha.data(), size, size, 0, settings.padding, nullptr)) break;
        // Has to follow stbtt_PackBegin, which resets oversampling to 1, and precede the packing.
        stbtt_PackSetOversampling(&ctx, static_cast<unsigned>(settings.oversample), static_cast<unsigned>(settings.oversample));
        stbtt_pack_range range{};
        // A positive size makes stb scale by pixel height, the same rule as
        // stbtt_ScaleForPixelHeight below, so glyph boxes and line metrics agree.
        range.font_size = settings.pixelHeight;
        range.array_of_unicode_codepoints = wanted.data();
        range.num_chars = static_cast<int>(wanted.size());
        range.chardata_for_range = packed.data();
        int ok = stbtt_PackFontRanges(&ctx, fontFile.data(), 0, &range, 1);
        // Called before the result is tested, so a failed try also frees the packer's memory.
        stbtt_PackEnd(&ctx);
        if (!ok) continue;  // too small: try the next size up

        out = FontAtlas{};
        out.pixelHeight = settings.pixelHeight;
        float scale = stbtt_ScaleForPixelHeight(&info, settings.pixelHeight);
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        out.ascent = static_cast<float>(ascent) * scale;
        out.descent = static_cast<float>(descent) * scale;
        out.lineGap = static_cast<float>(gap) * scale;
        for (size_t i = 0; i < wanted.size(); ++i) {
            const stbtt_packedchar& p = packed[i];
            FontAtlas::Glyph g;
            g.codepoint = static_cast<uint32_t>(wanted[i]);
            // u and v are atlas pixels, not 0..1 fractions. x and y are offsets from the pen
            // position on the baseline, with y growing downwards.
            g.u0 = p.x0;
            g.v0 = p.y0;
            g.u1 = p.x1;
            g.v1 = p.y1;
            g.x0 = p.xoff;
            g.y0 = p.yoff;
            g.x1 = p.xoff2;
            g.y1 = p.yoff2;
            g.advance = p.xadvance;
            out.glyphs.push_back(g);
        }
        // Codepoints() is not ascending (0xD7 comes before 0xB0), so the order has to be made
        // here.
        std::sort(out.glyphs.begin(), out.glyphs.end(),
                  [](const FontAtlas::Glyph& a, const FontAtlas::Glyph& b) { return a.codepoint < b.codepoint; });
        out.image.width = out.image.height = size;
        out.image.rgba.resize(alpha.size() * 4);
        for (size_t i = 0; i < alpha.size(); ++i) {
            // White with the coverage in alpha lets a tint set the text colour and avoids dark
            // fringes when the texture is filtered.
            out.image.rgba[i * 4] = out.image.rgba[i * 4 + 1] = out.image.rgba[i * 4 + 2] = 255;
            out.image.rgba[i * 4 + 3] = alpha[i];
        }
        return true;
    }
    SetError(error, "glyphs do not fit a 4096x4096 atlas");
    return false;
}

bool BakeFile(const std::string& path, const FontBakeSettings& settings, FontAtlas& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, path + ": cannot open font file");
        return false;
    }
    // The extra parentheses stop this from being parsed as a function declaration.
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (Bake(data, settings, out, error)) return true;
    if (error) *error = path + ": " + *error;
    return false;
}

Vec2 Measure(const FontAtlas& font, std::string_view text, float size) {
    // Without a positive size the result stays in atlas pixels. Baked at 64 and measured at 32, an
    // advance sum of 200 gives a width of 100.
    float scale = size > 0 && font.pixelHeight > 0 ? size / font.pixelHeight : 1.0f;
    const FontAtlas::Glyph* fallback = font.Find('?');
    float widest = 0, line = 0;
    // Empty text has no height, but a trailing line break counts: "ab\n" is two lines high.
    int lines = text.empty() ? 0 : 1;
    for (size_t i = 0; i < text.size();) {
        // Moves i past the character it read, which is why the loop has no increment.
        uint32_t c = NextCodepoint(text, i);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
            ++lines;
            continue;
        }
        const FontAtlas::Glyph* g = font.Find(c);
        // If the font has no '?' either, the character adds no width.
        if (!g) g = fallback;
        if (g) line += g->advance;
    }
    // The last line has no line break to close it, so it is compared here.
    widest = std::max(widest, line);
    return {widest * scale, static_cast<float>(lines) * font.LineHeight() * scale};
}

}  // namespace FontBaker
