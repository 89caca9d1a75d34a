#include <gtest/gtest.h>

#include "content/FruitContent.h"
#include "content/procedural/ProceduralLibrary.h"
#include "content/procedural/UiSprites.h"
#include "platform/render/Sprite.h"
#include "support/EngineFixture.h"
#include "ui/GameSprites.h"

namespace {
// Sprites are drawn when a screen first shows them; every name the
// interface uses must still come out, and nothing else.
TEST(GameSprites, OffersEveryInterfaceSpriteAndBallIconByName) {
    EngineFixture f;
    ProceduralLibrary library;
    library.spriteSize = library.iconSize = 32;  // small: the names matter here, not the pixels
    FruitContent kinds;
    for (const char* icon : {"icon/fruit/apple", "icon/primitive/cube"}) {
        FruitKindContent kind;
        kind.icon = icon;
        kinds.balls.push_back(kind);
    }
    GameSprites::Register(library, &kinds);
    SpriteRegistry& sprites = SpriteRegistry::Current();

    for (const std::string& name : UiSprites::Names()) {
        const Sprite* s = sprites.Resolve(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_GT(s->texture->width(), 0) << name;
    }
    EXPECT_TRUE(sprites.Resolve("panel")->Sliced());
    EXPECT_NE(sprites.Resolve("icon/fruit/apple"), nullptr);
    EXPECT_NE(sprites.Resolve("icon/primitive/cube"), nullptr);
    EXPECT_EQ(sprites.Resolve("no-such-sprite"), nullptr);
    EXPECT_EQ(sprites.Resolve("sprite/panel"), nullptr) << "UI sprites go by their short names";
}
}  // namespace
