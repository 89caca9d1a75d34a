#include <gtest/gtest.h>

#include <cmath>

#include "cocktail/CoctailSetting.h"
#include "customize/CustomizeBtn.h"
#include "customize/GlassIcon.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiFixture.h"
#include "ui/UIButton.h"

namespace {

CoctailSetting Solid(Color c) {
    CoctailSetting s;
    s.colorGradient = ColorGradient::Solid(c);
    return s;
}

// The colour of the pixel whose centre lies at sprite-space point p (the
// sprite spans -1..1 on both axes, y up).
Color ColourAt(const ImageData& image, Vec2 p) {
    const int x = int(std::floor((p.x + 1) * 0.5f * float(image.width)));
    const int y = int(std::floor((1 - p.y) * 0.5f * float(image.height)));
    const uint8_t* px = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

struct CustomizeBtnTest : ::testing::Test {
    UiFixture f;
    CustomizeBtn* button = nullptr;

    CustomizeBtnTest() {
        UIRect& r = UiBuild::CreateRect(f.root(), "skin", {}, {160, 160});
        button = &r.node().AddComponent<CustomizeBtn>();
        button->bgImg = &r.node().AddComponent<UIImage>();
        button->btn = &r.node().AddComponent<UIButton>();
        button->glassImg = &UiBuild::CreateRect(r.node(), "icon", {}, {130, 130}).node().AddComponent<UIImage>();
    }
};

}  // namespace

// An owned skin's button shows its cocktail's glass, a sprite drawn in the
// cocktail's colours; a locked skin and a skin without a cocktail show none.
TEST_F(CustomizeBtnTest, AnOwnedSkinShowsItsCocktailsGlassInItsColours) {
    const CoctailSetting red = Solid(Color(0.9f, 0.1f, 0.1f)), blue = Solid(Color(0.1f, 0.2f, 0.9f));
    for (const CoctailSetting* coctail : {&red, &blue}) {
        button->SetupBtn("owned", coctail, true);
        ASSERT_TRUE(button->glassImg->enabled());
        EXPECT_EQ(button->glassImg->sprite, GlassIcon::Name(*coctail));
        EXPECT_EQ(button->glassImg->sprite.rfind("icon/glass/", 0), 0u) << "not a fruit icon";
        const Sprite* sprite = SpriteRegistry::Current().Find(button->glassImg->sprite);
        ASSERT_NE(sprite, nullptr) << "the glass was not registered";
        const ImageData& image = sprite->texture->image();
        // The juice in the middle of the bowl takes the cocktail's colour;
        // the corners stay clear.
        const Color juice = ColourAt(image, {0.1f, 0});
        const Color want = coctail->colorGradient.Evaluate(0.5f);
        EXPECT_NEAR(juice.r, want.r, 0.03f);
        EXPECT_NEAR(juice.g, want.g, 0.03f);
        EXPECT_NEAR(juice.b, want.b, 0.03f);
        EXPECT_FLOAT_EQ(ColourAt(image, {0.95f, -0.95f}).a, 0);
        EXPECT_GT(ColourAt(image, {0, -0.6f}).a, 0.8f) << "no stem";
    }
    EXPECT_NE(GlassIcon::Name(red), GlassIcon::Name(blue));

    // Shown again, the glass is not drawn again (the renderer would repack).
    const unsigned version = SpriteRegistry::Current().version();
    button->SetupBtn("active", &red, true);
    EXPECT_EQ(SpriteRegistry::Current().version(), version);

    button->SetupBtn("locked", &red, false);
    EXPECT_FALSE(button->glassImg->enabled());
    EXPECT_FALSE(button->btn->interactable);
    button->SetupBtn("owned", nullptr, true);
    EXPECT_FALSE(button->glassImg->enabled());
}
