#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <map>
#include <optional>
#include <set>
#include <vector>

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
// (SpriteRegistry::Current()); the renderer packs them into atlas pages.
// Sprites are registered outright, or made on first use by a source the app
// sets (drawing every sprite of the game takes longer than a frame, and most
// are not on the first screen).
class SpriteRegistry : public EngineService<SpriteRegistry> {
public:
    // Makes the sprite of a name, or nothing for a name it does not know.
    using Source = std::function<std::optional<Sprite>(std::string_view name)>;

    void Register(std::string name, Sprite sprite);
    // A registered sprite only; never makes one.
    const Sprite* Find(std::string_view name) const;
    // The sprite of a name, made by the source the first time. A name the
    // source does not know is asked for once.
    const Sprite* Resolve(std::string_view name);
    // The source, and the names it offers (for ResolveAll). Sprites already
    // registered are kept.
    void SetSource(Source source, std::vector<std::string> names);
    // Makes every offered sprite not made yet (one repack instead of one
    // per screen that shows new ones).
    void ResolveAll();
    void Clear();
    void ForEach(const std::function<void(const Sprite&)>& visit) const;
    // Changes whenever the set changes (the renderer repacks then). Never
    // the same for two different sets, even of two engines.
    unsigned version() const { return version_; }

private:
    std::map<std::string, Sprite, std::less<>> sprites_;
    Source source_;
    std::vector<std::string> offered_;
    std::set<std::string, std::less<>> unknown_;  // names the source made nothing for
    unsigned version_ = NextVersion();
    static unsigned NextVersion();
};
