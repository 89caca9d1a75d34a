#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/procedural/FontBaker.h"
#include "content/procedural/ProceduralModel.h"
#include "content/procedural/SpriteRaster.h"
#include "platform/render/FontAtlas.h"

// Every generated asset by name, built on first request and kept:
//   "fruit/<kind>", "primitive/<kind>", "object/<name>"  -> Model
//   "sprite/<name>", "icon/fruit/<kind>", "icon/primitive/<kind>"  -> Sprite / Image
//   "sdf/<name>" (distance-field version of a one-colour sprite) -> Image
//   "matcap/<name>" -> Image
//   "font/main" -> Font (baked from the assets folder's font file)
// Lookups return null for unknown names; pointers stay valid for the
// library's lifetime. Main thread only.
class ProceduralLibrary {
public:
    // The font file, relative to the assets folder.
    static constexpr const char* kFontFile = "fonts/Dosis-ExtraBold.otf";

    explicit ProceduralLibrary(std::string assetsDir = {});  // empty: DefaultAssetsDir()
    ~ProceduralLibrary();
    ProceduralLibrary(const ProceduralLibrary&) = delete;
    ProceduralLibrary& operator=(const ProceduralLibrary&) = delete;

    const ProceduralModel* Model(std::string_view name);
    const SpriteData* Sprite(std::string_view name);
    // Sprites' images, distance fields and matcaps.
    const ImageData* Image(std::string_view name);
    const FontAtlas* Font(std::string_view name = "font/main");

    // Every name the library can build, models first, then images, then fonts.
    std::vector<std::string> Names() const;
    // The names Image can build, in the order Names lists them.
    std::vector<std::string> ImageNames() const;
    // Why the last failed Font lookup failed (empty otherwise).
    const std::string& FontError() const { return fontError_; }

    // Pixel sizes used when building; change before the first lookup.
    int spriteSize = 128;
    int iconSize = 128;
    int matcapSize = 128;
    FontBakeSettings fontSettings;

private:
    std::string assetsDir_;
    std::map<std::string, std::unique_ptr<ProceduralModel>, std::less<>> models_;
    std::map<std::string, std::unique_ptr<SpriteData>, std::less<>> sprites_;
    std::map<std::string, std::unique_ptr<ImageData>, std::less<>> images_;
    std::map<std::string, std::unique_ptr<FontAtlas>, std::less<>> fonts_;
    std::string fontError_;
};
