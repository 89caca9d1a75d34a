/*
 * Resolves a prefixed asset name by stripping the prefix, handing the rest to the matching builder
 * and keeping the result in a map for that asset type. Builders signal an unknown name with an
 * empty result, which is turned into null here. Sprite and icon images are served out of the
 * sprite cache, so both lookups share one set of pixels. Sizes and font settings are read at build
 * time, so changing them later affects only assets not yet cached.
 */
#include "content/procedural/ProceduralLibrary.h"

#include "content/AssetsDir.h"
#include "content/procedural/BallKinds.h"
#include "content/procedural/Matcaps.h"
#include "content/procedural/ObjectModels.h"
#include "content/procedural/UiSprites.h"

namespace {
// A string shorter than the prefix simply compares unequal, because substr clamps the length.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }


// Builds and caches on first use; a name that builds nothing caches null.
template <class T, class Build>
const T* Cached(std::map<std::string, std::unique_ptr<T>, std::less<>>& cache, std::string_view name, Build build) {
    // The map's transparent comparison lets a cached name be found without making a std::string.
    auto it = cache.find(name);
    // The builder runs before the entry is inserted. A null result is stored as well, so a bad
    // name is not built again on each request.
    if (it == cache.end()) it = cache.emplace(std::string(name), build()).first;
    // The map owns the asset through a unique_ptr, so this pointer survives later insertions.
    return it->second.get();
}
}  // namespace

// Only Font uses the folder; the other lookups work without it.
ProceduralLibrary::ProceduralLibrary(std::string assetsDir)
    : assetsDir_(assetsDir.empty() ? DefaultAssetsDir() : std::move(assetsDir)) {}

ProceduralLibrary::~ProceduralLibrary() = default;

// The substr offsets are the prefix lengths and must change with them: "object/spring" drops 7
// characters and asks for "spring".
const ProceduralModel* ProceduralLibrary::Model(std::string_view name) {
    return Cached(models_, name, [&]() -> std::unique_ptr<ProceduralModel> {
        ProceduralModel m;
        if (StartsWith(name, "fruit/")) m = BallKinds::BuildFruit(name.substr(6));
        else if (StartsWith(name, "primitive/")) m = BallKinds::BuildPrimitive(name.substr(10));
        else if (StartsWith(name, "object/")) m = ObjectModels::Build(name.substr(7));
        if (m.parts.empty()) return nullptr;
        return std::make_unique<ProceduralModel>(std::move(m));
    });
}

const SpriteData* ProceduralLibrary::Sprite(std::string_view name) {
    // The more specific icon prefixes are told apart here; a plain "icon/" name matches none and
    // ends up null.
    return Cached(sprites_, name, [&]() -> std::unique_ptr<SpriteData> {
        SpriteData s;
        if (StartsWith(name, "sprite/")) s = UiSprites::Build(name.substr(7), spriteSize);
        else if (StartsWith(name, "icon/fruit/")) s = BallKinds::BuildFruitIcon(name.substr(11), iconSize);
        else if (StartsWith(name, "icon/primitive/")) s = BallKinds::BuildPrimitiveIcon(name.substr(15), iconSize);
        if (s.image.rgba.empty()) return nullptr;
        return std::make_unique<SpriteData>(std::move(s));
    });
}

const ImageData* ProceduralLibrary::Image(std::string_view name) {
    if (StartsWith(name, "sprite/") || StartsWith(name, "icon/")) {
        // The result points inside the cached SpriteData, so nothing is copied and images_ holds
        // no entry for these names.
        const SpriteData* s = Sprite(name);
        return s ? &s->image : nullptr;
    }
    return Cached(images_, name, [&]() -> std::unique_ptr<ImageData> {
        ImageData img;
        if (StartsWith(name, "matcap/")) img = Matcaps::Build(name.substr(7), matcapSize);
        else if (StartsWith(name, "sdf/")) {
            // A name without a one-colour shape leaves the image empty, so the lookup gives null
            // even if "sprite/" has that name.
            if (Sdf::Shape shape = UiSprites::MonoShape(name.substr(4)))
                img = SpriteRaster::RenderDistanceField(spriteSize, spriteSize, shape, 0.12f);
        }
        if (img.rgba.empty()) return nullptr;
        return std::make_unique<ImageData>(std::move(img));
    });
}

const FontAtlas* ProceduralLibrary::Font(std::string_view name) {
    if (name != "font/main") return nullptr;
    // Cached leaves an entry even when the bake gives null, so the erase below always finds one to
    // remove.
    const FontAtlas* font = Cached(fonts_, name, [&]() -> std::unique_ptr<FontAtlas> {
        auto atlas = std::make_unique<FontAtlas>();
        // Cleared before each bake so that a successful retry does not keep the earlier failure's
        // message.
        fontError_.clear();
        if (!FontBaker::BakeFile(assetsDir_ + "/" + kFontFile, fontSettings, *atlas, &fontError_)) return nullptr;
        return atlas;
    });
    // A failed bake (say, the assets folder was missing) is retried next time.
    if (!font) fonts_.erase(fonts_.find(name));
    return font;
}

std::vector<std::string> ProceduralLibrary::Names() const {
    std::vector<std::string> names;
    for (const BallKind& k : BallKinds::Fruits()) names.push_back(std::string("fruit/") + k.name);
    for (const BallKind& k : BallKinds::Primitives()) names.push_back(std::string("primitive/") + k.name);
    for (const std::string& n : ObjectModels::Names()) names.push_back("object/" + n);
    // ImageNames returns a temporary that lives until the loop ends, so its strings can be moved
    // out.
    for (std::string& n : ImageNames()) names.push_back(std::move(n));
    names.push_back("font/main");
    return names;
}

// Builds no images, so listing is possible before the sizes are settled.
std::vector<std::string> ProceduralLibrary::ImageNames() const {
    std::vector<std::string> names;
    for (const std::string& n : UiSprites::Names()) names.push_back("sprite/" + n);
    for (const BallKind& k : BallKinds::Fruits()) names.push_back(std::string("icon/fruit/") + k.name);
    for (const BallKind& k : BallKinds::Primitives()) names.push_back(std::string("icon/primitive/") + k.name);
    // Applies the same MonoShape test as Image, so names without a shape are not offered as
    // distance fields.
    for (const std::string& n : UiSprites::Names())
        if (UiSprites::MonoShape(n)) names.push_back("sdf/" + n);
    for (const std::string& n : Matcaps::Names()) names.push_back("matcap/" + n);
    return names;
}
