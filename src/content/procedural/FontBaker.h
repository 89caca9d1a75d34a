#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Vec2.h"
#include "platform/render/FontAtlas.h"

// Bakes a TrueType/OpenType font into a FontAtlas with stb_truetype: only
// the glyphs the game shows (printable ASCII and a few symbols).
struct FontBakeSettings {
    float pixelHeight = 64;  // em-box height in atlas pixels
    int oversample = 1;      // horizontal and vertical oversampling
    int atlasSize = 512;     // first size tried; doubled up to 4096 until all glyphs fit
    int padding = 2;
};

namespace FontBaker {

// Code points baked: 32-126 plus the symbols below that the font has.
std::vector<uint32_t> Codepoints();

// Returns false and fills `error` when the data is not a font or the glyphs
// do not fit the largest atlas.
bool Bake(const std::vector<uint8_t>& fontFile, const FontBakeSettings& settings, FontAtlas& out,
          std::string* error = nullptr);
bool BakeFile(const std::string& path, const FontBakeSettings& settings, FontAtlas& out, std::string* error = nullptr);

// Size of a text in atlas pixels scaled by `size` / pixelHeight: width of
// the widest line (advances of known glyphs; unknown ones count as '?') and
// height of all lines. '\n' breaks lines.
Vec2 Measure(const FontAtlas& font, std::string_view text, float size = 0);

}  // namespace FontBaker
