// Writes PNG contact sheets of the procedural models and sprites, for a quick
// look by eye while tuning them (not part of the game or the tests).
// Build: see tools/README.md. Usage: procedural_preview OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "common/Mat4.h"
#include "content/procedural/MeshOps.h"
#include "content/procedural/ProceduralLibrary.h"

namespace {
// Minimal z-buffered rasteriser: orthographic view along +z (the game's
// camera direction), turned by `yawDeg`/`pitchDeg`, lambert plus ambient.
void DrawModel(const MeshData& src, int tileX, int tileY, int tile, int sheetW, std::vector<uint8_t>& rgb,
               std::vector<float>& depth, float pitchDeg, float yawDeg) {
    // The mesh is turned in a copy, so the source stays as it was, and the bounds are taken after
    // the turn, so the fit matches the view.
    MeshData m = src;
    MeshOps::Transform(m, Mat4::TRS({}, Quat::Euler(pitchDeg, yawDeg, 0), Vec3::One()));
    MeshOps::Bounds b = MeshOps::ComputeBounds(m);
    // One scale for both axes keeps the proportions. The factor leaves a margin: in a 220 px tile
    // the longer side covers 200 px, with 10 px free at each end.
    float extent = std::max(b.Size().x, b.Size().y) * 1.1f;
    // An empty or point-like mesh would make toPx divide by zero.
    if (extent <= 0) return;
    Vec3 c = b.Center();
    // Points towards the light and isn't turned with the model, so highlights stay on the upper
    // left at any yaw.
    Vec3 light = Vec3{-0.4f, 0.7f, -0.6f}.Normalized();
    auto toPx = [&](Vec3 p) {
        // y is flipped because pixel rows count downwards. z stays in model units, as it is only
        // compared within one tile.
        return Vec3{(p.x - c.x) / extent * tile + tile * 0.5f + tileX, (c.y - p.y) / extent * tile + tile * 0.5f + tileY, p.z};
    };
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        Vec3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = toPx(m.positions[m.indices[t + k]]);
        // Screen y grows downwards here, so front faces are clockwise in pixels.
        float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        // Twice the signed area: (0,0), (0,10), (10,0) gives -100 and is drawn. Zero is skipped
        // too, which keeps the divisions by area below valid.
        if (area >= 0) continue;
        // Clamping the box to the tile keeps writes inside the buffers and out of the neighbouring
        // tiles.
        int x0 = std::max(tileX, (int)std::floor(std::min({p[0].x, p[1].x, p[2].x})));
        int x1 = std::min(tileX + tile - 1, (int)std::ceil(std::max({p[0].x, p[1].x, p[2].x})));
        int y0 = std::max(tileY, (int)std::floor(std::min({p[0].y, p[1].y, p[2].y})));
        int y1 = std::min(tileY + tile - 1, (int)std::ceil(std::max({p[0].y, p[1].y, p[2].y})));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                // Barycentric weights. Dividing by the negative area makes them positive inside
                // the triangle; a weight of 0 counts as inside, so shared edges leave no gaps.
                float w0 = ((p[1].x - px) * (p[2].y - py) - (p[2].x - px) * (p[1].y - py)) / area;
                float w1 = ((p[2].x - px) * (p[0].y - py) - (p[0].x - px) * (p[2].y - py)) / area;
                float w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                float z = w0 * p[0].z + w1 * p[1].z + w2 * p[2].z;
                size_t idx = (size_t)y * sheetW + x;
                // Smaller z is nearer to the viewer. On a tie the triangle drawn first stays.
                if (z >= depth[idx]) continue;
                depth[idx] = z;
                Vec3 n{};
                Color col{0, 0, 0, 0};
                for (int k = 0; k < 3; ++k) {
                    float w = k == 0 ? w0 : (k == 1 ? w1 : w2);
                    // Each vertex needs a normal, while colours are optional and default to white.
                    n += m.normals[m.indices[t + k]] * w;
                    Color vc = m.colors.empty() ? Color::White() : m.colors[m.indices[t + k]];
                    col = col + vc * w;
                }
                n = n.Normalized();
                float l = 0.35f + 0.65f * std::max(0.0f, Vec3::Dot(n, light));
                // Half vector between the light and the viewer, who sits towards -z.
                Vec3 h = (light + Vec3{0, 0, -1}).Normalized();
                float spec = std::pow(std::max(0.0f, Vec3::Dot(n, h)), 40.0f) * 0.35f;
                // White at full light plus the highlight reaches 1.35 * 255, about 344, which has
                // to be capped before the cast to a byte.
                rgb[idx * 3] = (uint8_t)std::min(255.0f, (col.r * l + spec) * 255);
                rgb[idx * 3 + 1] = (uint8_t)std::min(255.0f, (col.g * l + spec) * 255);
                rgb[idx * 3 + 2] = (uint8_t)std::min(255.0f, (col.b * l + spec) * 255);
            }
    }
}

void Sheet(ProceduralLibrary& lib, const std::vector<std::string>& names, const std::string& path, float pitch,
           float yaw) {
    const int tile = 220, cols = 5;
    // Rounds up: 11 names give (11 + 4) / 5 = 3 rows.
    int rows = ((int)names.size() + cols - 1) / cols;
    int w = tile * cols, h = tile * rows;
    std::vector<uint8_t> rgb((size_t)w * h * 3, 70);
    // Starts farther away than any model is expected to reach, so the first triangle at a pixel
    // wins. Tiles don't overlap, so one buffer serves the whole sheet.
    std::vector<float> depth((size_t)w * h, 1e9f);
    for (size_t i = 0; i < names.size(); ++i) {
        const ProceduralModel* m = lib.Model(names[i]);
        // A name without a model leaves its tile grey, and later models keep their places.
        if (!m) continue;
        DrawModel(m->Flatten(), (int)(i % cols) * tile, (int)(i / cols) * tile, tile, w, rgb, depth, pitch, yaw);
    }
    stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3);
}

void ImageSheet(ProceduralLibrary& lib, const std::vector<std::string>& names, const std::string& path) {
    // 136 is a 128 px image area plus a 4 px border on each side.
    const int tile = 136, cols = 8;
    int rows = ((int)names.size() + cols - 1) / cols;
    int w = tile * cols, h = tile * rows;
    std::vector<uint8_t> rgb((size_t)w * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t v = ((x / 8 + y / 8) % 2) ? 90 : 120;  // checkerboard shows transparency
            rgb[((size_t)y * w + x) * 3] = rgb[((size_t)y * w + x) * 3 + 1] = rgb[((size_t)y * w + x) * 3 + 2] = v;
        }
    for (size_t i = 0; i < names.size(); ++i) {
        const ImageData* img = lib.Image(names[i]);
        if (!img) continue;
        int ox = (int)(i % cols) * tile + 4, oy = (int)(i / cols) * tile + 4;
        // Images aren't scaled: larger ones are cropped to 128 px, smaller ones sit at the top
        // left.
        for (int y = 0; y < std::min(img->height, tile - 8); ++y)
            for (int x = 0; x < std::min(img->width, tile - 8); ++x) {
                const uint8_t* s = &img->rgba[((size_t)y * img->width + x) * 4];
                uint8_t* d = &rgb[((size_t)(oy + y) * w + ox + x) * 3];
                float a = s[3] / 255.0f;
                // Blends over the board with colour not premultiplied by alpha: 200 at alpha 51
                // over 120 gives about 40 + 96 = 136.
                for (int k = 0; k < 3; ++k) d[k] = (uint8_t)(s[k] * a + d[k] * (1 - a));
            }
    }
    stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3);
}
}  // namespace

int main(int argc, char** argv) {
    std::string out = argc > 1 ? argv[1] : "/tmp";
    ProceduralLibrary lib;
    std::vector<std::string> fruits, objects, images;
    for (const std::string& n : lib.Names()) {
        // rfind with position 0 can only match at the start, so this is a prefix test. Names with
        // none of the three prefixes are taken as images.
        if (n.rfind("fruit/", 0) == 0 || n.rfind("primitive/", 0) == 0) fruits.push_back(n);
        else if (n.rfind("object/", 0) == 0) objects.push_back(n);
        else images.push_back(n);
    }
    Sheet(lib, fruits, out + "/preview_fruits.png", 0, 0);
    // Objects are turned so that more than their front shows; the sheet above is drawn straight
    // on.
    Sheet(lib, objects, out + "/preview_objects.png", 25, -30);
    ImageSheet(lib, images, out + "/preview_images.png");
    std::printf("wrote %s/preview_{fruits,objects,images}.png\n", out.c_str());
    return 0;
}
