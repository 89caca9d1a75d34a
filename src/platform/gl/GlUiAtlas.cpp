#include "platform/gl/GlUiAtlas.h"

#include <algorithm>
#include <cstring>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Sprite.h"

namespace {
constexpr int kPad = 2;

// Copies an image into a page with its edge pixels repeated into the padding,
// so bilinear filtering at the border never reads a neighbour.
void Blit(ImageData& page, const ImageData& img, int x, int y) {
    for (int row = -kPad; row < img.height + kPad; ++row) {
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
    std::stable_sort(sources.begin(), sources.end(),
                     [](const Source& a, const Source& b) { return a.image->height > b.image->height; });
    std::vector<ImageData> images;
    auto newPage = [&] {
        ImageData page;
        page.width = page.height = kPageSize;
        page.rgba.assign(size_t(kPageSize) * kPageSize * 4, 0);
        images.push_back(std::move(page));
    };
    newPage();
    // A white patch for plain rectangles, at the page's corner.
    ImageData white;
    white.width = white.height = 4;
    white.rgba.assign(4 * 4 * 4, 255);
    Blit(images[0], white, kPad, kPad);
    const float inv = 1.0f / kPageSize;
    white_ = {0, (kPad + 1.5f) * inv, (kPad + 1.5f) * inv, (kPad + 2.5f) * inv, (kPad + 2.5f) * inv};
    int x = 4 + 3 * kPad, y = kPad, shelf = 4 + kPad;
    for (const Source& s : sources) {
        const ImageData& img = *s.image;
        if (img.width + 2 * kPad > kPageSize || img.height + 2 * kPad > kPageSize) continue;
        if (x + img.width + kPad > kPageSize) {
            x = kPad;
            y += shelf + kPad;
            shelf = 0;
        }
        if (y + img.height + kPad > kPageSize) {
            newPage();
            x = kPad;
            y = kPad;
            shelf = 0;
        }
        Blit(images.back(), img, x, y);
        Entry e{int(images.size() - 1), x * inv, y * inv, (x + img.width) * inv, (y + img.height) * inv};
        if (s.key == 0)
            font_ = e;
        else
            entries_[s.key] = e;
        x += img.width + 2 * kPad;
        shelf = std::max(shelf, img.height + kPad);
    }
    for (auto& img : images) {
        auto t = Texture::Create(std::move(img), "ui atlas");
        t->mipmaps = false;
        pages_.push_back(std::move(t));
    }
}
