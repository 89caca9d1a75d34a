/*
 * Checks the loader of the skin catalogue on the shipped files, on a small valid document and on
 * copies of it with one fault each. A category holds pages, one per rarity, and a page holds skins
 * whose prefsIndex points into the cocktail list. The loader therefore needs the cocktails first,
 * and only their number matters to it. A rejected document must give a message naming the file,
 * the entry and the field, and leave the output empty.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetsDir.h"
#include "content/CocktailContent.h"
#include "content/CustomizeContent.h"
#include "content/FruitContent.h"

namespace {

using Json = nlohmann::json;

// A cocktail list of `count` entries: the loader only counts them.
CocktailContent Cocktails(int count) {
    CocktailContent c;
    // The loader quotes this name when an index does not fit the list, as in "c.json has 12 (0 to
    // 11)".
    c.file = "c.json";
    c.coctails.resize(size_t(count));
    return c;
}

// The sprite is the same for every skin, so skins differ only by prefsIndex.
Json Skin(int prefsIndex) { return {{"spr", "icon/fruit/apple"}, {"prefsIndex", prefsIndex}}; }

// Two categories: the first with skins 0..5 on three pages, the second with one page.
Json SkinsDoc() {
    // In these brace lists, pairs that start with a string become a JSON object; a list of objects
    // or plain strings becomes an array.
    Json first = {{"name", "Cocktails"},
                  {"types",
                   {{{"type", "COMMON"}, {"skins", {Skin(0), Skin(1), Skin(2)}}},
                    {{"type", "RARE"}, {"skins", {Skin(3), Skin(4)}}},
                    {{"type", "LEGENDARY"}, {"skins", {Skin(5)}}}}}};
    // Indices 2 and 0 are in the first category as well: an index must be unique within its
    // category, not across them. Being out of numeric order, they also show whether the loader
    // keeps the order of the document.
    Json second = {{"name", "Styles"}, {"types", {{{"type", "RARE"}, {"skins", {Skin(2), Skin(0)}}}}}};
    return {{"customizeSkins", {first, second}},
            {"bgColor", "#10203080"},
            {"labelSprites", {"a", "b", "c"}},
            {"activeBtnSpr", "on"},
            {"unactiveBtnSpr", "off"},
            {"lockedBtnSpr", "lock"}};
}

}  // namespace

TEST(CustomizeContent, ShippedCatalogueHasTwoCategoriesAndEveryFruitCocktail) {
    const std::string dir = DefaultAssetsDir();
    FruitContent fruits;
    CocktailContent cocktails;
    CustomizeSettings skins;
    std::string error;
    // The order is fixed: the cocktail loader takes the fruits and the skin loader takes the
    // cocktails, so a failure has to end the test here.
    ASSERT_TRUE(FruitContentLoader::Load(FruitContentLoader::Path(dir), fruits, error)) << error;
    ASSERT_TRUE(CocktailContentLoader::Load(CocktailContentLoader::Path(dir), fruits, cocktails, error)) << error;
    ASSERT_TRUE(CustomizeContentLoader::Load(CustomizeContentLoader::Path(dir), cocktails, skins, error)) << error;

    // Asserted because the first category is indexed directly below.
    ASSERT_GE(skins.customizeSkins.size(), 2u);
    for (const CustomizeSkins& category : skins.customizeSkins) {
        EXPECT_FALSE(category.types.empty()) << category.name;
        for (const CustomizeSkinsType& page : category.types) EXPECT_FALSE(page.skins.empty()) << category.name;
    }
    std::set<int> first;
    // Gathered over all pages, since the fruit cocktails may be spread over several rarities.
    for (const CustomizeSkinsType& page : skins.customizeSkins[0].types)
        for (const CustomizeSkin& skin : page.skins) first.insert(skin.prefsIndex);
    for (int c = 0; c < 6; ++c) EXPECT_TRUE(first.count(c)) << "no skin for fruit cocktail " << c;
    // The default selection is on the first page, owned from the first launch.
    bool zeroOnFirstPage = false;
    for (const CustomizeSkin& skin : skins.customizeSkins[0].types[0].skins) zeroOnFirstPage |= skin.prefsIndex == 0;
    EXPECT_TRUE(zeroOnFirstPage);
}

TEST(CustomizeContent, ReadsTheCatalogueInOrder) {
    CustomizeSettings out;
    std::string error;
    // Twelve is the smallest list that fits this document: skin n also stands for cocktail n + 6
    // in the primitives variant, so skin 5 needs cocktail 11.
    ASSERT_TRUE(CustomizeContentLoader::Parse(SkinsDoc().dump(), "s.json", Cocktails(12), out, error)) << error;
    ASSERT_EQ(out.customizeSkins.size(), 2u);
    const CustomizeSkins& second = out.customizeSkins[1];
    EXPECT_EQ(second.name, "Styles");
    ASSERT_EQ(second.types.size(), 1u);
    EXPECT_EQ(second.types[0].type, CustomizeSkinsTypes::RARE);
    EXPECT_EQ(second.types[0].skins[1].prefsIndex, 0);
    EXPECT_EQ(out.customizeSkins[0].types[2].type, CustomizeSkinsTypes::LEGENDARY);
    // The last two hex digits are the alpha: 0x80 is 128.
    EXPECT_FLOAT_EQ(out.bgColor.a, 128.0f / 255.0f);
    EXPECT_EQ(out.labelSprites[2], "c");
    EXPECT_EQ(out.lockedBtnSpr, "lock");
    EXPECT_STREQ(CustomizeSkinsTypeName(CustomizeSkinsTypes::RARE), "RARE");
}

TEST(CustomizeContent, BadCataloguesAreRejectedNamingTheEntryAndField) {
    // One fault and the message it must cause. The lambdas capture nothing, so they convert to the
    // plain function pointer breakIt.
    struct Case {
        const char* what;
        void (*breakIt)(Json&);
        const char* expected;
    } cases[] = {
        {"skin past the primitives set", [](Json& d) { d["customizeSkins"][1]["types"][0]["skins"][0]["prefsIndex"] = 6; },
         "s.json: customizeSkins[1].types[0].skins[0].prefsIndex: 6 maps to cocktail 12 in the primitives variant; "
         "c.json has 12 (0 to 11)"},
        {"skin past every cocktail", [](Json& d) { d["customizeSkins"][0]["types"][1]["skins"][1]["prefsIndex"] = 4000000000; },
         "s.json: customizeSkins[0].types[1].skins[1].prefsIndex: expected a whole number"},
        {"negative skin", [](Json& d) { d["customizeSkins"][0]["types"][0]["skins"][2]["prefsIndex"] = -1; },
         "s.json: customizeSkins[0].types[0].skins[2].prefsIndex: -1 is below 0"},
        {"skin without index", [](Json& d) { d["customizeSkins"][0]["types"][0]["skins"][0].erase("prefsIndex"); },
         "s.json: customizeSkins[0].types[0].skins[0].prefsIndex: missing"},
        {"index twice in a category", [](Json& d) { d["customizeSkins"][0]["types"][2]["skins"][0]["prefsIndex"] = 1; },
         "s.json: customizeSkins[0].types[2].skins[0].prefsIndex: 1 is used twice in this category"},
        {"first category missing a fruit cocktail", [](Json& d) { d["customizeSkins"][0]["types"].erase(2); },
         "s.json: customizeSkins[0].types: no skin with prefsIndex 5"},
        {"unknown rarity", [](Json& d) { d["customizeSkins"][1]["types"][0]["type"] = "EPIC"; },
         "s.json: customizeSkins[1].types[0].type: \"EPIC\" is not one of COMMON, RARE, LEGENDARY"},
        {"rarity twice", [](Json& d) { d["customizeSkins"][0]["types"][2]["type"] = "COMMON"; },
         "s.json: customizeSkins[0].types[2].type: COMMON has a page already"},
        {"ten skins on a page",
         [](Json& d) {
             Json& skins = d["customizeSkins"][1]["types"][0]["skins"];
             // Eight more skins on a page of two make ten. Indices 6 to 10 would be out of range
             // as well, so the expected message also shows that the page size is checked before
             // the skins.
             for (int i = 3; i < 11; ++i) skins.push_back(Skin(i));
         },
         "s.json: customizeSkins[1].types[0].skins: 10 entries; at most 9"},
        {"empty page", [](Json& d) { d["customizeSkins"][1]["types"][0]["skins"] = Json::array(); },
         "s.json: customizeSkins[1].types[0].skins: 0 entries; at least 1"},
        {"four categories",
         [](Json& d) {
             // Two copies of the second category bring the count from two to four.
             for (int i = 0; i < 2; ++i) d["customizeSkins"].push_back(d["customizeSkins"][1]);
         },
         "s.json: customizeSkins: 4 entries; at most 3"},
        {"no categories", [](Json& d) { d["customizeSkins"] = Json::array(); }, "s.json: customizeSkins: 0 entries; at least 1"},
        {"two label sprites", [](Json& d) { d["labelSprites"].erase(0); }, "s.json: labelSprites: expected three sprite names"},
        {"misspelt skin field", [](Json& d) { d["customizeSkins"][0]["types"][0]["skins"][1]["sprite"] = "x"; },
         "s.json: customizeSkins[0].types[0].skins[1].sprite: unknown field"},
        {"misspelt top field", [](Json& d) { d["bgColour"] = "#000000"; }, "s.json: bgColour: unknown field"},
        {"skin not an object", [](Json& d) { d["customizeSkins"][1]["types"][0]["skins"][0] = 3; },
         "s.json: customizeSkins[1].types[0].skins[0]: expected an object, got 3"},
        {"no backdrop", [](Json& d) { d.erase("bgColor"); }, "s.json: bgColor: missing"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so that faults do not add up and the message can only
        // come from this one.
        Json doc = SkinsDoc();
        c.breakIt(doc);
        CustomizeSettings out;
        std::string error;
        EXPECT_FALSE(CustomizeContentLoader::Parse(doc.dump(), "s.json", Cocktails(12), out, error)) << c.what;
        // rfind from position 0 matches only at the start, so the expected text may leave off the
        // end of a message.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        // A failed parse must not hand over a half-read catalogue.
        EXPECT_TRUE(out.customizeSkins.empty()) << c.what;
    }

    // With only the fruit set's six and one primitive cocktail, skin 1 would
    // read past the list in the primitives variant.
    CustomizeSettings out;
    std::string error;
    // Skin 0 still fits, as 0 + 6 = 6 is the last of seven entries, so the first skin to fail is
    // skins[1].
    EXPECT_FALSE(CustomizeContentLoader::Parse(SkinsDoc().dump(), "s.json", Cocktails(7), out, error));
    EXPECT_EQ(error, "s.json: customizeSkins[0].types[0].skins[1].prefsIndex: 1 maps to cocktail 7 in the primitives "
                     "variant; c.json has 7 (0 to 6)");
}
