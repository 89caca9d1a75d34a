#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

// A UI image by name: a texture and, for panels and buttons that stretch, a
// nine-slice border (pixels of the image kept unscaled at each edge, drawn at
// `borderScale` canvas units per pixel).
struct Sprite {
    std::shared_ptr<Texture> texture;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float borderScale = 1;
    bool Sliced() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

// The sprites UIImage::sprite names resolve to. Filled by the app at start-up
// from the generated sprite set; the renderer packs them into atlas pages.
class SpriteRegistry {
public:
    static void Register(std::string name, Sprite sprite);
    static const Sprite* Find(std::string_view name);
    static void Clear();
    static void ForEach(const std::function<void(const Sprite&)>& visit);
    // Changes whenever the set changes (the renderer repacks then).
    static unsigned version();
};
