/*
 * Checks a sprite registry that makes sprites on demand from a source callback. Resolve asks the
 * source and remembers the answer, even a refusal, while Find only looks up what already exists.
 * The version changes when a sprite is added, which tells the atlas to repack.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Sprite.h"

namespace {
// The width marks which call made the sprite, so tests can tell sprites apart by size.
Sprite Blank(int width) {
    ImageData image;
    image.width = image.height = width;
    image.rgba.assign(size_t(width) * size_t(width) * 4, 255);
    Sprite s;
    s.texture = Texture::Create(std::move(image));
    return s;
}

TEST(SpriteRegistry, ASourcedSpriteIsMadeOnceOnFirstUseAndAnUnknownNameIsAskedOnce) {
    SpriteRegistry registry;
    // Records each name the source is asked for, in order, so a repeated request would show.
    std::vector<std::string> asked;
    registry.SetSource(
        [&](std::string_view name) -> std::optional<Sprite> {
            asked.emplace_back(name);
            if (name == "missing") return std::nullopt;
            // The side is the length of the name, so "gem" gives 3 pixels.
            return Blank(int(name.size()));
        },
        {"gem", "panel"});
    EXPECT_EQ(registry.Find("gem"), nullptr) << "Find never makes a sprite";
    const unsigned before = registry.version();

    const Sprite* gem = registry.Resolve("gem");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->texture->width(), 3);
    EXPECT_NE(registry.version(), before) << "a new sprite must make the atlas repack";
    EXPECT_EQ(registry.Resolve("gem"), gem);
    EXPECT_EQ(registry.Resolve("missing"), nullptr);
    EXPECT_EQ(registry.Resolve("missing"), nullptr);
    // "missing" was resolved twice but asked for once.
    EXPECT_EQ(asked, (std::vector<std::string>{"gem", "missing"}));

    // ResolveAll makes what is left of the offered names, in one go.
    const unsigned beforeAll = registry.version();
    registry.ResolveAll();
    EXPECT_EQ(asked, (std::vector<std::string>{"gem", "missing", "panel"}));
    ASSERT_NE(registry.Find("panel"), nullptr);
    EXPECT_NE(registry.version(), beforeAll);
    const unsigned settled = registry.version();
    registry.ResolveAll();
    EXPECT_EQ(registry.version(), settled) << "nothing new: no repack";
}

TEST(SpriteRegistry, ARegisteredSpriteIsKeptOverTheSource) {
    SpriteRegistry registry;
    registry.Register("panel", Blank(7));
    int asked = 0;
    // The source would make a sprite 2 wide against the registered 7, so the width shows which one
    // won.
    registry.SetSource([&](std::string_view) -> std::optional<Sprite> { return ++asked, Blank(2); }, {"panel"});
    registry.ResolveAll();
    EXPECT_EQ(registry.Resolve("panel")->texture->width(), 7);
    EXPECT_EQ(asked, 0);
}
}  // namespace
