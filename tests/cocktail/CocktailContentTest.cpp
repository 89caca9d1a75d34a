/*
 * Checks the loaders for fruit and cocktail content, first on the shipped files and then on small
 * documents built in memory. Cocktails refer to ball kinds by id, so the fruit content must be
 * loaded first and is handed to the cocktail loader. The rejection tests parse a valid document,
 * then break one thing at a time in a new copy and compare the start of the error message.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "content/AssetsDir.h"
#include "content/CocktailContent.h"
#include "content/FruitContent.h"

namespace {

using Json = nlohmann::json;

// A function that returns a value cannot use ASSERT, so a failed load is recorded here and the
// caller still goes on with whatever was filled in.
FruitContent ShippedFruits() {
    FruitContent fruits;
    std::string error;
    EXPECT_TRUE(FruitContentLoader::Load(FruitContentLoader::Path(DefaultAssetsDir()), fruits, error)) << error;
    return fruits;
}

TEST(CocktailContent, ShippedFruitsAndCocktailsFormBothSets) {
    const FruitContent fruits = ShippedFruits();
    EXPECT_GE(fruits.fruitCount, 8);
    EXPECT_GE(fruits.primitiveCount(), 6);
    // The flag on each ball and the answer worked out from its index must agree, or a kind would
    // belong to different sets depending on who asks.
    for (int i = 0; i < int(fruits.balls.size()); ++i)
        EXPECT_EQ(fruits.balls[size_t(i)].primitive, fruits.IsPrimitive(i)) << fruits.balls[size_t(i)].name;

    CocktailContent cocktails;
    std::string error;
    ASSERT_TRUE(CocktailContentLoader::Load(CocktailContentLoader::Path(DefaultAssetsDir()), fruits, cocktails, error))
        << error;
    ASSERT_GE(cocktails.coctails.size(), 12u);
    for (size_t c = 0; c < cocktails.coctails.size(); ++c) {
        const auto& entry = cocktails.coctails[c];
        EXPECT_GE(entry.ingredients.size(), 1u);
        EXPECT_LE(entry.ingredients.size(), 4u);
        EXPECT_FALSE(entry.setting.colorGradient.colorKeys.empty());
        // The comparison works both ways: cocktails 0 to 5 may hold no primitive, and those from 6
        // on may hold nothing else.
        for (int id : entry.ingredients) EXPECT_EQ(fruits.IsPrimitive(id), c >= 6) << entry.name;
    }
    // The conversion must keep the number of cocktails, and the first one its ingredient list.
    const CoctailSettings settings = cocktails.ToSettings();
    ASSERT_EQ(settings.coctails.size(), cocktails.coctails.size());
    EXPECT_EQ(settings.coctails[0].consist, cocktails.coctails[0].setting.consist);
}

// Builds one valid entry whose model and icon follow from the set and the name: "cube" as a
// primitive gives "primitive/cube" and "icon/primitive/cube". The gradient has two colour keys so
// that a case can move the second one out of range.
Json Kind(const char* name, bool primitive) {
    const std::string set = primitive ? "primitive/" : "fruit/";
    return {{"name", name},
            {"ball", set + name},
            {"icon", "icon/" + set + name},
            {"barColor", "#FF0000"},
            {"gradient", Json::parse(R"({"colors": [["#FF0000", 0], ["#00FF00", 1]], "alphas": [[1, 0], [0.5, 1]]})")}};
}

// Ids run on from the fruits into the primitives: apple 0, orange 1, cube 2, sphere 3. The
// cocktail cases below depend on this numbering.
Json FruitsDoc() {
    return {{"fruits", {Kind("apple", false), Kind("orange", false)}},
            {"primitives", {Kind("cube", true), Kind("sphere", true)}}};
}

TEST(CocktailContent, BadFruitFilesAreRejectedNamingTheEntryAndField) {
    {
        FruitContent out;
        std::string error;
        // The untouched document has to load, otherwise the rejections below could come from a
        // mistake in the document itself and not from the case's change.
        ASSERT_TRUE(FruitContentLoader::Parse(FruitsDoc().dump(), "f.json", out, error)) << error;
        EXPECT_EQ(out.fruitCount, 2);
        EXPECT_EQ(out.Find("cube"), 2);
        EXPECT_FLOAT_EQ(out.balls[0].gradient.alphaKeys[1].alpha, 0.5f);
    }
    struct Case {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers. Each one edits
        // the document it is given in place.
        void (*breakIt)(Json&);
        const char* expected;
    } cases[] = {
        {"unknown model", [](Json& d) { d["fruits"][1]["ball"] = "fruit/pear"; },
         "f.json: fruits[1].ball: \"fruit/pear\" is not a fruit model"},
        {"fruit model in the primitives", [](Json& d) { d["primitives"][0]["ball"] = "fruit/apple"; },
         "f.json: primitives[0].ball: \"fruit/apple\" is not a primitive model"},
        {"unknown icon", [](Json& d) { d["fruits"][0]["icon"] = "sprite/panel"; },
         "f.json: fruits[0].icon: \"sprite/panel\" is not a fruit icon"},
        {"missing bar colour", [](Json& d) { d["fruits"][0].erase("barColor"); }, "f.json: fruits[0].barColor: missing"},
        {"gradient going back", [](Json& d) { d["primitives"][1]["gradient"]["colors"][1][1] = -0.5; },
         "f.json: primitives[1].gradient.colors[1]: time -0.5 is outside 0 to 1"},
        {"gradient without colours", [](Json& d) { d["fruits"][1]["gradient"] = Json::object(); },
         "f.json: fruits[1].gradient.colors: missing"},
        {"name twice", [](Json& d) { d["fruits"][1]["name"] = "apple"; },
         "f.json: fruits[1].name: \"apple\" is listed twice"},
        {"misspelt field", [](Json& d) { d["fruits"][0]["barColour"] = "#FFFFFF"; },
         "f.json: fruits[0].barColour: unknown field"},
        {"no primitives", [](Json& d) { d.erase("primitives"); }, "f.json: primitives: missing"},
    };
    for (const Case& c : cases) {
        // A new document for each case keeps one case's damage out of the next.
        Json doc = FruitsDoc();
        c.breakIt(doc);
        FruitContent out;
        std::string error;
        EXPECT_FALSE(FruitContentLoader::Parse(doc.dump(), "f.json", out, error)) << c.what;
        // Only the start of the message is compared, so an expected text may stop early, but the
        // file, the entry and the field must come first.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
}

// The smallest valid list: six fruit cocktails of apple and orange, then a single primitive one at
// index 6, made of cube. Removing that last entry is enough to make the list too short.
Json CocktailsDoc() {
    Json list = Json::array();
    const Json gradient = Json::parse(R"({"colors": [["#FF0000", 0]]})");
    for (int i = 0; i < 6; ++i) list.push_back({{"name", "f" + std::to_string(i)}, {"consist", "0,1"}, {"colorGradient", gradient}});
    list.push_back({{"name", "p"}, {"consist", "2"}, {"colorGradient", gradient}});
    return {{"coctails", list}};
}

TEST(CocktailContent, BadCocktailFilesAreRejectedNamingTheEntryAndField) {
    FruitContent fruits;
    std::string error;
    // The fruits are parsed under the name "f.json" because a cocktail error about an unknown id
    // quotes that name and the range 0 to 3.
    ASSERT_TRUE(FruitContentLoader::Parse(FruitsDoc().dump(), "f.json", fruits, error)) << error;
    {
        CocktailContent out;
        ASSERT_TRUE(CocktailContentLoader::Parse(CocktailsDoc().dump(), "c.json", fruits, out, error)) << error;
        EXPECT_EQ(out.coctails[6].ingredients, (std::vector<int>{2}));
    }
    // Some cases also fix the order of the checks. "2,3,2,3,2" has too many ingredients and
    // repeats as well, and the count is what must be reported.
    struct Case {
        const char* what;
        void (*breakIt)(Json&);
        const char* expected;
    } cases[] = {
        {"not a list", [](Json& d) { d["coctails"][2]["consist"] = "0;1"; },
         "c.json: coctails[2].consist: \"0;1\" is not a list of ball kind ids"},
        {"empty piece", [](Json& d) { d["coctails"][2]["consist"] = "0,,1"; },
         "c.json: coctails[2].consist: \"0,,1\" is not a list"},
        {"five ingredients", [](Json& d) { d["coctails"][6]["consist"] = "2,3,2,3,2"; },
         "c.json: coctails[6].consist: 5 ingredients; a cocktail has one to four"},
        {"unknown kind", [](Json& d) { d["coctails"][0]["consist"] = "0,9"; },
         "c.json: coctails[0].consist: 9 is not a ball kind id (0 to 3 in f.json)"},
        {"same kind twice", [](Json& d) { d["coctails"][1]["consist"] = "1,1"; },
         "c.json: coctails[1].consist: 1 is listed twice"},
        {"primitive in a fruit cocktail", [](Json& d) { d["coctails"][5]["consist"] = "0,3"; },
         "c.json: coctails[5].consist: 3 is a primitive kind (sphere); cocktails 0 to 5 take fruits"},
        {"fruit in a primitive cocktail", [](Json& d) { d["coctails"][6]["consist"] = "1"; },
         "c.json: coctails[6].consist: 1 is a fruit kind (orange); cocktails from index 6 on take primitives"},
        {"no primitive cocktail", [](Json& d) { d["coctails"].erase(6); }, "c.json: coctails: 6 cocktails"},
        {"missing gradient", [](Json& d) { d["coctails"][3].erase("colorGradient"); },
         "c.json: coctails[3].colorGradient: missing"},
        {"misspelt field", [](Json& d) { d["coctails"][3]["consists"] = "0"; },
         "c.json: coctails[3].consists: unknown field"},
    };
    for (const Case& c : cases) {
        Json doc = CocktailsDoc();
        c.breakIt(doc);
        CocktailContent out;
        // The same error string serves every case, so a rejection that left it unwritten would
        // show the previous case's message and fail the comparison below.
        EXPECT_FALSE(CocktailContentLoader::Parse(doc.dump(), "c.json", fruits, out, error)) << c.what;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
