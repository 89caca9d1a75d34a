/*
 * Bakes the shipped font and builds the library's named assets, then checks their measures,
 * lookups and error reports. The font tests read glyphs and pixels from the atlas and compare text
 * sizes with each other rather than with fixed numbers, so they do not depend on the font's exact
 * widths. The library test walks the list of names and then asks for names that must give null.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/AssetsDir.h"
#include "content/procedural/FontBaker.h"
#include "content/procedural/ProceduralLibrary.h"

namespace {
TEST(FontBaker, BakesTheShippedFontAndMeasureGrowsWithText) {
    ProceduralLibrary lib;
    const FontAtlas* font = lib.Font();
    ASSERT_NE(font, nullptr) << lib.FontError();
    for (uint32_t c = 32; c <= 126; ++c) EXPECT_NE(font->Find(c), nullptr) << c;
    int inked = 0;
    // Starts at 3 and steps by 4 to read the alpha byte of each RGBA pixel.
    for (size_t i = 3; i < font->image.rgba.size(); i += 4) inked += font->image.rgba[i] > 128;
    EXPECT_GT(inked, 1000);
    EXPECT_GT(font->ascent, 0);
    EXPECT_LT(font->descent, 0);

    Vec2 a = FontBaker::Measure(*font, "A"), ab = FontBaker::Measure(*font, "AB");
    EXPECT_GT(a.x, 0);
    EXPECT_GT(ab.x, a.x);
    EXPECT_FLOAT_EQ(ab.y, a.y);
    EXPECT_EQ(FontBaker::Measure(*font, "").x, 0);
    Vec2 two = FontBaker::Measure(*font, "LEVEL 12\nAB");
    EXPECT_FLOAT_EQ(two.y, 2 * font->LineHeight());
    EXPECT_FLOAT_EQ(two.x, FontBaker::Measure(*font, "LEVEL 12").x);
    // Size scales linearly; an unknown glyph takes the room of '?'.
    EXPECT_NEAR(FontBaker::Measure(*font, "AB", font->pixelHeight * 2).x, ab.x * 2, 1e-3f);
    // The three bytes are one UTF-8 character, so the width must be that of one '?', not three.
    EXPECT_FLOAT_EQ(FontBaker::Measure(*font, "\xe2\x98\x83").x, FontBaker::Measure(*font, "?").x);
}

TEST(FontBaker, GrowsASmallAtlasAndReportsBadInput) {
    FontBakeSettings settings;
    // Too small for the glyphs on purpose; the bake must enlarge the atlas rather than fail.
    settings.atlasSize = 64;
    FontAtlas font;
    std::string error;
    ASSERT_TRUE(FontBaker::BakeFile(DefaultAssetsDir() + "/" + ProceduralLibrary::kFontFile, settings, font, &error)) << error;
    EXPECT_GT(font.image.width, 64);
    EXPECT_FALSE(FontBaker::Bake({1, 2, 3, 4}, settings, font, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FontBaker::BakeFile("/nonexistent/font.ttf", settings, font, &error));
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);

    ProceduralLibrary missing("/nonexistent");
    EXPECT_EQ(missing.Font(), nullptr);
    EXPECT_NE(missing.FontError().find("Dosis"), std::string::npos);
}

TEST(ProceduralLibrary, BuildsEveryListedNameOnceAndRejectsUnknownOnes) {
    ProceduralLibrary lib;
    lib.spriteSize = lib.iconSize = lib.matcapSize = 32;
    for (const std::string& name : lib.Names()) {
        // A name may be a model, an image or a font, and one hit is enough.
        bool found = lib.Model(name) || lib.Image(name) || lib.Font(name);
        EXPECT_TRUE(found) << name;
    }
    EXPECT_EQ(lib.Model("fruit/apple"), lib.Model("fruit/apple"));
    EXPECT_EQ(lib.Image("sprite/star"), &lib.Sprite("sprite/star")->image);
    EXPECT_EQ(lib.Image("matcap/soft"), lib.Image("matcap/soft"));
    for (const char* unknown : {"fruit/banana", "object/nope", "primitive/", "nope"}) EXPECT_EQ(lib.Model(unknown), nullptr);
    // "fruit/apple" is a real name, but of a model, so the image lookup must refuse it.
    for (const char* unknown : {"sprite/nope", "icon/fruit/banana", "matcap/nope", "sdf/star", "fruit/apple"})
        EXPECT_EQ(lib.Image(unknown), nullptr) << unknown;
    EXPECT_EQ(lib.Font("font/other"), nullptr);
}
}  // namespace
