#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

struct FontAtlas;

// Packs every registered sprite and the default font into a few texture
// pages (2048 pixels wide, at most 2048 tall and no taller than their
// shelves need), so a whole screen of images and texts draws in one call per
// clip rectangle. Repacked when the sprite set, the default font or its
// pixels (its version) change.
class GlUiAtlas {
public:
    static constexpr int kPageSize = 2048;

    struct Entry {
        int page = 0;
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // normalised, v from the top
    };

    // Rebuilds when needed; call once per frame before drawing.
    void Refresh();
    // Entry of a sprite's texture (or of the font image), or of the white patch.
    const Entry& Find(const Texture* texture) const;
    const Entry& White() const { return white_; }
    const Entry& Font() const { return font_; }
    const std::shared_ptr<Texture>& Page(int index) const { return pages_[size_t(index)]; }
    const FontAtlas* font() const { return fontPtr_; }

private:
    struct Source {
        const ImageData* image;
        uint32_t key;  // texture id, 0 for the font
    };
    void Pack(std::vector<Source>& sources);

    std::vector<std::shared_ptr<Texture>> pages_;
    std::unordered_map<uint32_t, Entry> entries_;
    Entry white_, font_;
    unsigned spriteVersion_ = 0;
    const FontAtlas* fontPtr_ = nullptr;
    uint32_t fontVersion_ = 0;
    std::shared_ptr<const FontAtlas> fontHold_;
    std::vector<uint32_t> textureVersions_;
};
