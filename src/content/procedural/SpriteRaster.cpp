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

// Where a block of pixels lies against one shape's edge band (the distances
// over which its cover goes from 1 to 0).
enum class Cover : uint8_t { None, Full, Partial };

// Most pixels of a sprite lie far from every edge, where a shape's cover is
// plainly 0 or 1. The walker settles those a block at a time from one
// distance at the block's centre, halving blocks that straddle an edge, so
// the shapes run per pixel only near their edges. Pixels come out exactly
// as a per-pixel evaluation would make them.
class BlockWalker {
public:
    // A distance changes by at most kSlope times the distance moved: 1 for
    // exact distances, a little more for the ellipse approximation and
    // stretched shapes; the margin keeps the shortcut exact for them.
    static constexpr float kSlope = 2.0f;
    static constexpr int kBlock = 16;  // pixels on a side; halved down to 2
    static constexpr int kLevels = 4;  // 16, 8, 4, 2

    // bands[i]: half the width of shape i's band; cover is 0 at or beyond
    // +band and 1 at or within -band.
    BlockWalker(int width, int height, std::vector<const Sdf::Shape*> shapes, std::vector<float> bands)
        : width_(width), height_(height), unit_(Unit(width, height)), shapes_(std::move(shapes)),
          bands_(std::move(bands)), covers_(shapes_.size() * (kLevels + 1), Cover::Partial) {}

    // Calls span(y, x0, x1, covers, settled) for runs of pixels [x0, x1) of
    // row y that together cover the image once; covers[i] is shape i's cover
    // there (Partial: evaluate it per pixel). When `settled`, no cover is
    // Partial, so every pixel of the run comes out the same.
    template <class Span>
    void Run(Span&& span) {
        for (int y = 0; y < height_; y += kBlock)
            for (int x = 0; x < width_; x += kBlock) Block(x, y, kBlock, 0, span);
    }

private:
    template <class Span>
    void Block(int x0, int y0, int size, int level, Span& span) {
        int w = std::min(size, width_ - x0), h = std::min(size, height_ - y0);
        if (w <= 0 || h <= 0) return;
        const Cover* parent = level == 0 ? nullptr : &covers_[(level - 1) * shapes_.size()];
        Cover* covers = &covers_[level * shapes_.size()];
        Vec2 centre{(static_cast<float>(x0) + static_cast<float>(w) * 0.5f - static_cast<float>(width_) * 0.5f) / unit_,
                    (static_cast<float>(height_) * 0.5f - static_cast<float>(y0) - static_cast<float>(h) * 0.5f) / unit_};
        // From the centre to the farthest pixel centre of the block.
        float hx = static_cast<float>(w - 1) * 0.5f, hy = static_cast<float>(h - 1) * 0.5f;
        float reach = std::sqrt(hx * hx + hy * hy) / unit_ * kSlope;
        bool straddles = false;
        for (size_t i = 0; i < shapes_.size(); ++i) {
            if (parent && parent[i] != Cover::Partial) {
                covers[i] = parent[i];
                continue;
            }
            float d = (*shapes_[i])(centre);
            if (d - reach >= bands_[i]) covers[i] = Cover::None;
            else if (d + reach <= -bands_[i]) covers[i] = Cover::Full;
            else covers[i] = Cover::Partial, straddles = true;
        }
        if (straddles && size > 2 && level < kLevels) {
            int half = size / 2;
            Block(x0, y0, half, level + 1, span);
            Block(x0 + half, y0, half, level + 1, span);
            Block(x0, y0 + half, half, level + 1, span);
            Block(x0 + half, y0 + half, half, level + 1, span);
            return;
        }
        for (int y = y0; y < y0 + h; ++y) span(y, x0, x0 + w, covers, !straddles);
    }

    int width_, height_;
    float unit_;
    std::vector<const Sdf::Shape*> shapes_;
    std::vector<float> bands_;
    std::vector<Cover> covers_;  // one row of covers per level
};
}  // namespace

ImageData Render(int width, int height, const std::vector<SpriteLayer>& layers) {
    ImageData img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    if (width <= 0 || height <= 0) return img;
    const float pixel = 1.0f / Unit(width, height);
    const size_t count = layers.size();
    std::vector<const Sdf::Shape*> shapes;
    std::vector<float> edges, bands;
    for (const SpriteLayer& layer : layers) {
        shapes.push_back(&layer.shape);
        edges.push_back(pixel + layer.blur);
        bands.push_back(0.5f * (pixel + layer.blur));
    }
    // Each layer's gradient colour, row by row.
    std::vector<Color> rowColours(static_cast<size_t>(height) * count);
    for (int y = 0; y < height; ++y) {
        float fy = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        for (size_t k = 0; k < count; ++k)
            rowColours[static_cast<size_t>(y) * count + k] = Color::Lerp(layers[k].top, layers[k].bottom, fy);
    }

    auto shade = [&](int x, int y, const Cover* covers, uint8_t* out) {
        Vec2 p = PixelToSprite(x, y, width, height);
        const Color* colours = &rowColours[static_cast<size_t>(y) * count];
        float r = 0, g = 0, b = 0, a = 0;
        for (size_t k = 0; k < count; ++k) {
            if (covers[k] == Cover::None) continue;
            float cover = 1;
            if (covers[k] == Cover::Partial) {
                cover = Mathf::Clamp01(0.5f - layers[k].shape(p) / edges[k]);
                if (cover <= 0) continue;
            }
            const Color& c = colours[k];
            float sa = c.a * cover;
            float outA = sa + a * (1 - sa);
            if (outA > 0) {
                r = (c.r * sa + r * a * (1 - sa)) / outA;
                g = (c.g * sa + g * a * (1 - sa)) / outA;
                b = (c.b * sa + b * a * (1 - sa)) / outA;
            }
            a = outA;
        }
        out[0] = ToByte(r);
        out[1] = ToByte(g);
        out[2] = ToByte(b);
        out[3] = ToByte(a);
    };
    auto at = [&](int x, int y) {
        return &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    };
    BlockWalker(width, height, std::move(shapes), std::move(bands))
        .Run([&](int y, int x0, int x1, const Cover* covers, bool settled) {
            if (!settled) {
                for (int x = x0; x < x1; ++x) shade(x, y, covers, at(x, y));
                return;
            }
            // Outside every layer the pixels stay clear.
            if (std::all_of(covers, covers + count, [](Cover c) { return c == Cover::None; })) return;
            uint8_t* first = at(x0, y);
            shade(x0, y, covers, first);
            for (int x = x0 + 1; x < x1; ++x) std::copy(first, first + 4, at(x, y));
        });
    return img;
}

ImageData RenderDistanceField(int width, int height, const Sdf::Shape& shape, float spread) {
    ImageData img;
    img.width = width;
    img.height = height;
    img.rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
    if (width <= 0 || height <= 0) return img;
    // Alpha is 0 at `spread` outside and 255 at `spread` inside.
    BlockWalker(width, height, {&shape}, {spread}).Run([&](int y, int x0, int x1, const Cover* covers, bool) {
        for (int x = x0; x < x1; ++x) {
            uint8_t& alpha = img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
            if (covers[0] != Cover::Partial) alpha = covers[0] == Cover::Full ? 255 : 0;
            else alpha = ToByte(0.5f - 0.5f * shape(PixelToSprite(x, y, width, height)) / spread);
        }
    });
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
