/*
 * Gathers the font image and the sprite textures, lays them out on shelves across one or more
 * pages, then copies the pixels and records where each image landed as normalised uvs. Refresh
 * does this only when its inputs have changed, and a repack replaces pages and entries together,
 * so entries and page numbers looked up earlier must not be kept across it. A lookup that finds
 * nothing yields the white patch.
 */
#include "platform/gl/GlUiAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"

namespace {
// Pixels of padding on each side of an image; two neighbours are thus four apart.
constexpr int kPad = 2;

// Copies an image into a page with its edge pixels repeated into the padding,
// so bilinear filtering at the border never reads a neighbour.
void Blit(ImageData& page, const ImageData& img, int x, int y) {
    for (int row = -kPad; row < img.height + kPad; ++row) {
        // Clamping the source row repeats the edge: for an image at y = 10, rows 8 and 9 both copy
        // row 0.
        int sy = std::clamp(row, 0, img.height - 1);
        int dy = y + row;
        if (dy < 0 || dy >= page.height) continue;
        for (int col = -kPad; col < img.width + kPad; ++col) {
            int sx = std::clamp(col, 0, img.width - 1);
            int dx = x + col;
            if (dx < 0 || dx >= page.width) continue;
            std::memcpy(&page.rgba[(size_t(dy) * size_t(page.width) + size_t(dx)) * 4],
                        &img.rgba[(size_t(sy) * size_t(img.width) + size_t(sx)) * 4], 4);
        }
    }
}
}  // namespace

const GlUiAtlas::Entry& GlUiAtlas::Find(const Texture* texture) const {
    if (!texture) return white_;
    auto it = entries_.find(texture->id());
    return it != entries_.end() ? it->second : white_;
}

void GlUiAtlas::Refresh() {
    const auto& font = RenderSettings::Current().defaultFont;
    const uint32_t fontVersion = font ? font->version : 0;
    if (spriteVersion_ == SpriteRegistry::Current().version() && fontPtr_ == font.get() && fontVersion_ == fontVersion &&
        !pages_.empty())
        return;
    spriteVersion_ = SpriteRegistry::Current().version();
    fontPtr_ = font.get();
    fontVersion_ = fontVersion;
    // Holding the font keeps its address from being reused, so an equal pointer in the check above
    // really means the same font.
    fontHold_ = font;
    std::vector<Source> sources;
    if (font && font->image.width > 0) sources.push_back({&font->image, 0});
    SpriteRegistry::Current().ForEach([&](const Sprite& s) {
        if (s.texture && s.texture->width() > 0) sources.push_back({&s.texture->image(), s.texture->id()});
    });
    Pack(sources);
}

void GlUiAtlas::Pack(std::vector<Source>& sources) {
    pages_.clear();
    entries_.clear();
    // Tallest first, so images of similar height share a shelf and little space is lost above
    // them. The places below point into this vector, which must not change after the sort.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const Source& a, const Source& b) { return a.image->height > b.image->height; });
    // Shelves first, pixels after: each page is only as tall as its shelves
    // (a full 2048 x 2048 page to clear and upload is 16 MB).
    struct Place {
        const Source* source;
        int page, x, y;
    };
    std::vector<Place> places;
    std::vector<int> pageHeights{0};
    constexpr int kWhite = 4;  // the white patch for plain rectangles, at the first page's corner
    // The patch with its padding fills pixels 0 to 7, so the first image starts at 10, leaving 8
    // and 9 for its own padding.
    int x = kWhite + 3 * kPad, y = kPad, shelf = kWhite + kPad;
    for (const Source& s : sources) {
        const ImageData& img = *s.image;
        // An image too large for a page gets no entry, and Find answers with the white patch for
        // it.
        if (img.width + 2 * kPad > kPageSize || img.height + 2 * kPad > kPageSize) continue;
        if (x + img.width + kPad > kPageSize) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        if (y + img.height + kPad > kPageSize) {
            pageHeights.push_back(0);
            x = kPad;
            y = kPad;
            shelf = 0;
        }
        const int page = int(pageHeights.size() - 1);
        places.push_back({&s, page, x, y});
        pageHeights.back() = std::max(pageHeights.back(), y + img.height + kPad);
        x += img.width + 2 * kPad;
        shelf = std::max(shelf, img.height + kPad);
    }
    pageHeights[0] = std::max(pageHeights[0], kWhite + 2 * kPad);

    std::vector<ImageData> images(pageHeights.size());
    for (size_t i = 0; i < images.size(); ++i) {
        images[i].width = kPageSize;
        // Rounds up to a multiple of 16: 100 becomes 112.
        images[i].height = std::min(kPageSize, (pageHeights[i] + 15) / 16 * 16);
        images[i].rgba.assign(size_t(images[i].width) * size_t(images[i].height) * 4, 0);
    }
    ImageData white;
    white.width = white.height = kWhite;
    white.rgba.assign(kWhite * kWhite * 4, 255);
    Blit(images[0], white, kPad, kPad);
    const float invW = 1.0f / kPageSize, invH0 = 1.0f / float(images[0].height);
    // The uvs span pixels 3.5 to 4.5, well inside the patch at 2 to 6, so filtering reads only
    // white.
    white_ = {0, (kPad + 1.5f) * invW, (kPad + 1.5f) * invH0, (kPad + 2.5f) * invW, (kPad + 2.5f) * invH0};
    for (const Place& p : places) {
        const ImageData& img = *p.source->image;
        Blit(images[size_t(p.page)], img, p.x, p.y);
        // Pages differ in height, so v must be scaled by the height of the image's own page.
        const float invH = 1.0f / float(images[size_t(p.page)].height);
        Entry e{p.page, p.x * invW, p.y * invH, (p.x + img.width) * invW, (p.y + img.height) * invH};
        if (p.source->key == 0)
            font_ = e;
        else
            entries_[p.source->key] = e;
    }
    for (auto& img : images) {
        auto t = Texture::Create(std::move(img), "ui atlas");
        // Smaller mip levels would average across the two-pixel padding and mix neighbouring
        // images.
        t->mipmaps = false;
        pages_.push_back(std::move(t));
    }
}
