/*
 * Finds glyphs by binary search, which needs them sorted by code point, and decodes UTF-8 so that
 * i moves forward on every call, even over bad bytes. The caller must pass an i inside the string.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>

const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const Glyph& g, uint32_t c) { return g.codepoint < c; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

uint32_t NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return uint32_t(uint8_t(s[k])); };
    uint32_t c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra == 0) {
        ++i;
        return c;
    }
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text uses up the rest and gives a single U+FFFD.
    if (i + size_t(extra) >= s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: for C3 A9 it is 0x1F, leaving 3, and (3 << 6) | 0x29
    // gives U+00E9.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint32_t b = byte(i + size_t(k));
        if ((b & 0xC0) != 0x80) {
            // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh by
            // the next call.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}
