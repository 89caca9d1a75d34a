#include "ui/GameSprites.h"

#include <string>

#include "content/FruitContent.h"
#include "content/procedural/ProceduralLibrary.h"
#include "content/procedural/UiSprites.h"
#include "platform/render/Sprite.h"
#include "ui/HandHint.h"

namespace {
void Add(const std::string& name, const SpriteData* data) {
    if (!data || data->image.width <= 0 || SpriteRegistry::Current().Find(name)) return;
    Sprite sprite;
    sprite.texture = Texture::Create(data->image, name);
    sprite.borderLeft = float(data->border[0]);
    sprite.borderBottom = float(data->border[1]);
    sprite.borderRight = float(data->border[2]);
    sprite.borderTop = float(data->border[3]);
    SpriteRegistry::Current().Register(name, std::move(sprite));
}
}  // namespace

void GameSprites::Register(ProceduralLibrary& library, const FruitContent* kinds) {
    for (const std::string& name : UiSprites::Names())
        if (!SpriteRegistry::Current().Find(name)) Add(name, library.Sprite("sprite/" + name));
    if (!SpriteRegistry::Current().Find("hand")) {
        const SpriteData hand = HandHint::Sprite();
        Add("hand", &hand);
    }
    if (!kinds) return;
    for (const FruitKindContent& kind : kinds->balls)
        if (!SpriteRegistry::Current().Find(kind.icon)) Add(kind.icon, library.Sprite(kind.icon));
}
