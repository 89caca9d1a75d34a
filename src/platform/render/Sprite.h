#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <map>

#include "platform/render/Texture.h"
#include "platform/scene/EngineService.h"

// A UI image by name: a texture and, for panels and buttons that stretch, a
// nine-slice border (pixels of the image kept unscaled at each edge, drawn at
// `borderScale` canvas units per pixel).
struct Sprite {
    std::shared_ptr<Texture> texture;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float borderScale = 1;
    bool Sliced() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};

// The sprites UIImage::sprite names resolve to, the engine's
// (SpriteRegistry::Current()). Filled by the app at start-up from the
// generated sprite set; the renderer packs them into atlas pages.
class SpriteRegistry : public EngineService<SpriteRegistry> {
public:
    void Register(std::string name, Sprite sprite);
    const Sprite* Find(std::string_view name) const;
    void Clear();
    void ForEach(const std::function<void(const Sprite&)>& visit) const;
    // Changes whenever the set changes (the renderer repacks then). Never
    // the same for two different sets, even of two engines.
    unsigned version() const { return version_; }

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    unsigned version_ = NextVersion();
    static unsigned NextVersion();
};
