/*
 * Turns hex colour text into floats, two digits per channel, and writes the result only after
 * every digit has parsed.
 */
#include "common/Color.h"

#include <cstring>

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool Color::FromHex(const char* hex, Color& out) {
    if (!hex || hex[0] != '#') return false;
    size_t len = std::strlen(hex + 1);
    if (len != 6 && len != 8) return false;
    // Alpha keeps this 1 when only six digits are given: "#FF8000" yields 1, 128 / 255 = 0.502, 0
    // and 1.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < len / 2; ++i) {
        int hi = HexDigit(hex[1 + i * 2]), lo = HexDigit(hex[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}
