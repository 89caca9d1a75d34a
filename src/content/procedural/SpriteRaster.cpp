#include "content/procedural/SpriteRaster.h"

#include <algorithm>
#include <cmath>

#include "common/Mathf.h"

namespace SpriteRaster {
namespace {
float Unit(int width, int height) { return static_cast<float>(std::min(width, height)) * 0.5f; }

Vec2 PixelToSprite(int x, int y, int width, int height) {
    float unit = Unit(width, height);
    return {(static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f) / unit,
            (static_cast<float>(height) * 0.5f - static_cast<float>(y) - 0.5f) / unit};
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }
}  // namespace

ImageData Render(int width, int height, const std::vector<SpriteLayer>& layers) {
    ImageData img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    float pixel = 1.0f / Unit(width, height);
    for (int y = 0; y < height; ++y) {
        float fy = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        for (int x = 0; x < width; ++x) {
            Vec2 p = PixelToSprite(x, y, width, height);
            float r = 0, g = 0, b = 0, a = 0;
            for (const SpriteLayer& layer : layers) {
                float d = layer.shape(p);
                float edge = pixel + layer.blur;
                float cover = Mathf::Clamp01(0.5f - d / edge);
                if (cover <= 0) continue;
                Color c = Color::Lerp(layer.top, layer.bottom, fy);
                float sa = c.a * cover;
                float outA = sa + a * (1 - sa);
                if (outA > 0) {
                    r = (c.r * sa + r * a * (1 - sa)) / outA;
                    g = (c.g * sa + g * a * (1 - sa)) / outA;
                    b = (c.b * sa + b * a * (1 - sa)) / outA;
                }
                a = outA;
            }
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            img.rgba[i] = ToByte(r);
            img.rgba[i + 1] = ToByte(g);
            img.rgba[i + 2] = ToByte(b);
            img.rgba[i + 3] = ToByte(a);
        }
    }
    return img;
}

ImageData RenderDistanceField(int width, int height, const Sdf::Shape& shape, float spread) {
    ImageData img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float d = shape(PixelToSprite(x, y, width, height));
            size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            img.rgba[i + 3] = ToByte(0.5f - 0.5f * d / spread);
        }
    return img;
}

int AlphaAt(const ImageData& image, Vec2 p) {
    float unit = Unit(image.width, image.height);
    int x = static_cast<int>(std::floor(p.x * unit + static_cast<float>(image.width) * 0.5f));
    int y = static_cast<int>(std::floor(static_cast<float>(image.height) * 0.5f - p.y * unit));
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 0;
    return image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4 + 3];
}

}  // namespace SpriteRaster
