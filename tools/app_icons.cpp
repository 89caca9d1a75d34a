// Writes the web app's icons from the game's own sprites: an apple and a
// lemon in front of the reward rays, on the sky's gradient. scripts/web runs
// it into the build's icons/ folder.
//   fruitarc-icons OUT_DIR
// writes icon-192.png and icon-512.png (the art fills a rounded square) and
// icon-maskable-512.png (the background reaches every edge and the art stays
// inside the middle 80% circle that launchers may crop to).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

// stb's own deflate leaves a quarter more bytes than zlib's best, and every
// byte of an icon is downloaded when the app is installed.
namespace {
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(uLong(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out || compress2(out, &size, data, uLong(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = int(size);
    return out;
}
}  // namespace
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "content/procedural/ProceduralLibrary.h"

namespace {
struct Rgba {
    float r, g, b, a;
};

// The sky behind the start screen, top to bottom.
constexpr Rgba kSkyTop{0.33f, 0.72f, 0.98f, 1};
constexpr Rgba kSkyBottom{0.98f, 0.80f, 0.45f, 1};

class Canvas {
public:
    explicit Canvas(int size) : size_(size), px_(size_t(size) * size, {0, 0, 0, 0}) {}

    // The sky gradient, cut to a square with rounded corners of `corner`
    // (a share of the side; 0 fills the canvas).
    void Sky(float corner) {
        const float r = corner * float(size_), half = float(size_) * 0.5f;
        for (int y = 0; y < size_; ++y)
            for (int x = 0; x < size_; ++x) {
                const float t = float(y) / float(size_ - 1);
                Rgba c{kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t, kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
                       kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t, 1};
                // Distance outside the rounded square, for a soft one-pixel edge.
                const float qx = std::max(std::fabs(float(x) + 0.5f - half) - (half - r), 0.0f);
                const float qy = std::max(std::fabs(float(y) + 0.5f - half) - (half - r), 0.0f);
                const float outside = std::sqrt(qx * qx + qy * qy) - r;
                c.a = std::clamp(0.5f - outside, 0.0f, 1.0f);
                px_[size_t(y) * size_ + x] = c;
            }
    }

    // Draws `image` scaled to `side` pixels, centred at (cx, cy) as shares
    // of the canvas, over what is there (bilinear, premultiplied blending).
    void Draw(const ImageData& image, float cx, float cy, float side, float opacity = 1) {
        const float x0 = cx * float(size_) - side * 0.5f, y0 = cy * float(size_) - side * 0.5f;
        for (int y = std::max(0, int(y0)); y < std::min(size_, int(y0 + side) + 1); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(size_, int(x0 + side) + 1); ++x) {
                const Rgba s = Sample(image, (float(x) + 0.5f - x0) / side, (float(y) + 0.5f - y0) / side);
                const float a = s.a * opacity;
                if (a <= 0) continue;
                Rgba& d = px_[size_t(y) * size_ + x];
                const float out = a + d.a * (1 - a);
                d.r = (s.r * a + d.r * d.a * (1 - a)) / out;
                d.g = (s.g * a + d.g * d.a * (1 - a)) / out;
                d.b = (s.b * a + d.b * d.a * (1 - a)) / out;
                d.a = out;
            }
    }

    bool Write(const std::string& path) const {
        std::vector<unsigned char> bytes(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i) {
            const Rgba& p = px_[i];
            const float c[4] = {p.r, p.g, p.b, p.a};
            for (int k = 0; k < 4; ++k) bytes[i * 4 + k] = (unsigned char)std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255);
        }
        return stbi_write_png(path.c_str(), size_, size_, 4, bytes.data(), size_ * 4) != 0;
    }

private:
    static Rgba Texel(const ImageData& im, int x, int y) {
        x = std::clamp(x, 0, im.width - 1);
        y = std::clamp(y, 0, im.height - 1);
        const uint8_t* p = &im.rgba[(size_t(y) * im.width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }

    // u, v in 0..1 from the top left; transparent outside.
    static Rgba Sample(const ImageData& im, float u, float v) {
        if (u < 0 || u > 1 || v < 0 || v > 1) return {0, 0, 0, 0};
        const float fx = u * float(im.width) - 0.5f, fy = v * float(im.height) - 0.5f;
        const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
        const float tx = fx - float(ix), ty = fy - float(iy);
        Rgba out{0, 0, 0, 0};
        const Rgba t[4] = {Texel(im, ix, iy), Texel(im, ix + 1, iy), Texel(im, ix, iy + 1), Texel(im, ix + 1, iy + 1)};
        const float w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
        // Colours weighted by alpha, so transparent texels lend no colour.
        for (int k = 0; k < 4; ++k) {
            out.r += t[k].r * t[k].a * w[k];
            out.g += t[k].g * t[k].a * w[k];
            out.b += t[k].b * t[k].a * w[k];
            out.a += t[k].a * w[k];
        }
        if (out.a > 0) {
            out.r /= out.a;
            out.g /= out.a;
            out.b /= out.a;
        }
        return out;
    }

    int size_;
    std::vector<Rgba> px_;
};

struct Art {
    const ImageData* rays;
    const ImageData* apple;
    const ImageData* lemon;
};

// The picture within a square of `scale` times the canvas around its centre.
void Paint(Canvas& c, const Art& art, int size, float scale) {
    const float s = float(size) * scale;
    auto at = [scale](float share) { return 0.5f + (share - 0.5f) * scale; };
    c.Draw(*art.rays, 0.5f, 0.5f, s * 1.1f, 0.55f);
    c.Draw(*art.lemon, at(0.66f), at(0.62f), s * 0.46f);
    c.Draw(*art.apple, at(0.42f), at(0.45f), s * 0.62f);
}

bool WriteIcon(const Art& art, int size, bool maskable, const std::string& path) {
    Canvas c(size);
    c.Sky(maskable ? 0.0f : 0.18f);
    // A maskable icon may be cropped to the circle of 80% of its side.
    Paint(c, art, size, maskable ? 0.72f : 0.96f);
    if (c.Write(path)) return true;
    std::fprintf(stderr, "fruitarc-icons: cannot write %s\n", path.c_str());
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fruitarc-icons OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    ProceduralLibrary lib;
    // Drawn large once and scaled down, so every icon size is smooth.
    lib.iconSize = 512;
    lib.spriteSize = 512;
    const Art art{lib.Image("sprite/rays"), lib.Image("icon/fruit/apple"), lib.Image("icon/fruit/lemon")};
    if (!art.rays || !art.apple || !art.lemon) {
        std::fprintf(stderr, "fruitarc-icons: the sprite library has no rays, apple or lemon\n");
        return 1;
    }
    const bool ok = WriteIcon(art, 192, false, out + "/icon-192.png") && WriteIcon(art, 512, false, out + "/icon-512.png") &&
                    WriteIcon(art, 512, true, out + "/icon-maskable-512.png");
    return ok ? 0 : 1;
}
