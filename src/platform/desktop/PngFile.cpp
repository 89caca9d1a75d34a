/*
 * Passes four-channel rows, packed without padding, to stb_image_write after refusing empty sizes.
 */
#include "platform/desktop/PngFile.h"

#include <stb_image_write.h>

bool WritePng(const std::string& path, const ImageData& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}
