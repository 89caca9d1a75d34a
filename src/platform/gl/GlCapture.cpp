/*
 * Copies framebuffer pixels into an image and flips them vertically on the way.
 */
#include "platform/gl/GlCapture.h"

#include <cstring>
#include <vector>

ImageData GlReadPixels(GLuint framebuffer, int x, int y, int width, int height) {
    ImageData img;
    img.width = width;
    img.height = height;
    std::vector<uint8_t> raw(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.rgba.resize(raw.size());
    const size_t row = size_t(width) * 4;
    // GL returns the bottom row first: with height 3, output row 0 copies raw row 2.
    for (int r = 0; r < height; ++r)
        std::memcpy(&img.rgba[size_t(r) * row], &raw[size_t(height - 1 - r) * row], row);
    return img;
}
