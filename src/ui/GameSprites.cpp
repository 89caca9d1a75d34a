/*
 * Gives the sprite registry a callback that turns a requested name into a textured sprite,
 * together with the list of names on offer. The callback draws the hand itself and takes the rest
 * from the library, which it holds by reference.
 */
#include "ui/GameSprites.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "content/FruitContent.h"
#include "content/procedural/ProceduralLibrary.h"
#include "content/procedural/UiSprites.h"
#include "platform/render/Sprite.h"
#include "ui/HandHint.h"

namespace {
// The tutorial's pressing hand is drawn in code, not by the library.
constexpr std::string_view kHand = "hand";

// Missing data or an image without width yields no sprite. The border array runs left, bottom,
// right, top.
std::optional<Sprite> Make(const SpriteData* data, const std::string& name) {
    if (!data || data->image.width <= 0) return std::nullopt;
    Sprite sprite;
    sprite.texture = Texture::Create(data->image, name);
    sprite.borderLeft = float(data->border[0]);
    sprite.borderBottom = float(data->border[1]);
    sprite.borderRight = float(data->border[2]);
    sprite.borderTop = float(data->border[3]);
    return sprite;
}
}  // namespace

void GameSprites::Register(ProceduralLibrary& library, const FruitContent* kinds) {
    std::vector<std::string> names = UiSprites::Names();
    // Copied before the hand and icon names join the list, so the set holds just the names that
    // need the "sprite/" prefix.
    std::set<std::string, std::less<>> ui(names.begin(), names.end());
    names.emplace_back(kHand);
    if (kinds)
        for (const FruitKindContent& kind : kinds->balls) names.push_back(kind.icon);
    // The library outlives the registry: both belong to the running game.
    SpriteRegistry::Current().SetSource(
        [&library, ui = std::move(ui)](std::string_view name) -> std::optional<Sprite> {
            if (name == kHand) {
                const SpriteData hand = HandHint::Sprite();
                return Make(&hand, std::string(name));
            }
            // "panel" becomes "sprite/panel", while "icon/fruit/apple" passes unchanged; a name
            // that is neither stops before the library is asked.
            const std::string full = ui.count(name) ? "sprite/" + std::string(name) : std::string(name);
            if (!ui.count(name) && full.rfind("icon/", 0) != 0) return std::nullopt;
            return Make(library.Sprite(full), std::string(name));
        },
        std::move(names));
}
