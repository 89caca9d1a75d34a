/*
 * Checks the colour scheme file from its JSON text to the settings object the game uses. The
 * shipped file is loaded to see that its looks differ and that its texture names and shared
 * materials end up in the settings. A small document built in memory is then altered one way at a
 * time, and the parser must refuse it with a message that starts with the file, entry and field at
 * fault. The shared materials are static state, so the test that uses them clears them before and
 * after.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "content/AssetsDir.h"
#include "content/ColorSchemeContent.h"
#include "theme/TemplateMaterials.h"
#include "platform/render/Material.h"
#include "core/GameContent.h"
#include "theme/ColorSettings.h"

namespace {

using Json = nlohmann::json;

// A failed load is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The caller then goes on with whatever content was filled in, which is why the first test
// asserts the scheme count.
ColorSchemeContent LoadShipped() {
    ColorSchemeContent content;
    std::string error;
    EXPECT_TRUE(ColorSchemeContentLoader::Load(ColorSchemeContentLoader::Path(DefaultAssetsDir()), content, error))
        << error;
    return content;
}

TEST(ColorSchemeContent, ShippedSchemesAreFourOrMoreDistinctLooks) {
    const ColorSchemeContent content = LoadShipped();
    ASSERT_GE(content.colorSchemes.size(), 4u);
    // A look is keyed by the red, green and blue of the top background and the main cup colour.
    // Two schemes that agree in all six numbers collapse into one entry, which makes the set
    // smaller than the list.
    std::set<std::tuple<float, float, float, float, float, float>> looks;
    for (const auto& s : content.colorSchemes)
        looks.insert({s.values.bgTop.r, s.values.bgTop.g, s.values.bgTop.b, s.values.cupMain.r, s.values.cupMain.g,
                      s.values.cupMain.b});
    EXPECT_EQ(looks.size(), content.colorSchemes.size());
}

TEST(ColorSchemeContent, TheAssetUsesTheCourseMaterialsAndResolvesTextures) {
    TemplateMaterials::Clear();
    const ColorSchemeContent content = LoadShipped();
    std::set<std::string> asked;
    // This resolver takes the place of real texture loading: it notes each name asked for and
    // returns an empty texture carrying that name, so the checks below can tell which name led to
    // which texture.
    ColorSettings settings = GameContent::MakeColorSettings(content, [&](const std::string& name) {
        asked.insert(name);
        return Texture::Create({}, name);
    });
    // These compare pointers: the settings must hold the very material registered under the name,
    // because an equal copy would not pass on later colour changes.
    EXPECT_EQ(settings.cupMat, TemplateMaterials::Shared("cup"));
    EXPECT_EQ(settings.spikesHighMat, TemplateMaterials::Shared("spikes"));
    EXPECT_EQ(settings.tileMat, TemplateMaterials::Shared("tile"));
    ASSERT_TRUE(settings.bgMat);
    EXPECT_EQ(settings.bgMat->shader(), Shader::Background);
    ASSERT_EQ(settings.colorSchemes.size(), content.colorSchemes.size());
    EXPECT_TRUE(asked.count("matcap/soft"));
    for (size_t i = 0; i < content.colorSchemes.size(); ++i) {
        const auto& names = content.colorSchemes[i].textures;
        // An empty name must give a null texture and a non-empty name a real one, so both
        // directions are checked.
        EXPECT_EQ(bool(settings.colorSchemes[i].cupMatcap), !names.cupMatcap.empty());
        if (settings.colorSchemes[i].cupMatcap) {
            EXPECT_EQ(settings.colorSchemes[i].cupMatcap->name, names.cupMatcap);
        }
        EXPECT_EQ(bool(settings.colorSchemes[i].tTex), !names.tTex.empty());
    }
    TemplateMaterials::Clear();
}

// A valid file with one scheme, for the cases below to break.
Json ValidDoc() {
    // Colours appear in both accepted forms, hex text and an array of numbers from 0 to 1. The fog
    // runs from 2 to 8, which the fog case below breaks by ending it at 1.
    Json s = {{"name", "test"}, {"fog", "#FFFFFF"}, {"fogStart", 2}, {"fogEnd", 8},
              {"bgTop", "#102030"}, {"bgBottom", {0.5, 0.5, 0.5}}};
    for (const char* g : {"sc", "sr", "scr", "cup", "sm", "ss", "t", "sh"}) {
        s[std::string(g) + "Main"] = "#FF0000";
        s[std::string(g) + "Highlight"] = "#FFFFFF";
        s[std::string(g) + "Shadow"] = "#000000AA";
        s[std::string(g) + "Matcap"] = "matcap/soft";
    }
    s["tTex"] = nullptr;
    // Both entries are copies of s and share the name "test", so a document is accepted only after
    // one is renamed. The duplicate name case relies on this and changes nothing.
    return {{"curColorScheme", 1}, {"colorSchemes", {s, s}}};
}

TEST(ColorSchemeContent, BadFilesAreRejectedNamingTheEntryAndField) {
    {
        // The accepted document comes first, to show that the rejections below are due to their
        // own change. It also pins down that a null texture is read as an empty name.
        Json doc = ValidDoc();
        doc["colorSchemes"][1]["name"] = "other";
        ColorSchemeContent out;
        std::string error;
        ASSERT_TRUE(ColorSchemeContentLoader::Parse(doc.dump(), "s.json", out, error)) << error;
        EXPECT_EQ(out.colorSchemes[0].textures.tTex, "");
        EXPECT_EQ(out.colorSchemes[0].textures.cupMatcap, "matcap/soft");
        // The last two hex digits are alpha: AA is 170, and 170 / 255 is about 0.667.
        EXPECT_FLOAT_EQ(out.colorSchemes[0].values.shShadow.a, float(0xAA) / 255.0f);
    }
    // The lambdas capture nothing, so they convert to plain function pointers. The expected text
    // is only the start of the message.
    struct Case {
        const char* what;
        void (*breakIt)(Json&);
        const char* expected;
    } cases[] = {
        {"missing colour", [](Json& d) { d["colorSchemes"][1].erase("cupShadow"); },
         "s.json: colorSchemes[1].cupShadow: missing"},
        {"bad colour", [](Json& d) { d["colorSchemes"][0]["bgTop"] = "blue"; }, "s.json: colorSchemes[0].bgTop: expected"},
        {"colour out of range", [](Json& d) { d["colorSchemes"][0]["fog"] = {1.5, 0, 0}; },
         "s.json: colorSchemes[0].fog: expected"},
        {"unknown matcap", [](Json& d) { d["colorSchemes"][1]["smMatcap"] = "matcap/shiny"; },
         "s.json: colorSchemes[1].smMatcap: \"matcap/shiny\" is not a matcap"},
        {"texture left out", [](Json& d) { d["colorSchemes"][0].erase("tTex"); },
         "s.json: colorSchemes[0].tTex: missing"},
        {"unknown image", [](Json& d) { d["colorSchemes"][0]["tTex"] = "sprite/nothing"; },
         "s.json: colorSchemes[0].tTex: \"sprite/nothing\" is not an image"},
        {"fog ends before it starts", [](Json& d) { d["colorSchemes"][0]["fogEnd"] = 1; },
         "s.json: colorSchemes[0].fogEnd: 1 must lie beyond fogStart (2)"},
        {"misspelt field", [](Json& d) { d["colorSchemes"][1]["cupMian"] = "#FFFFFF"; },
         "s.json: colorSchemes[1].cupMian: unknown field"},
        {"same name twice", [](Json&) {}, "s.json: colorSchemes[1].name: \"test\" is listed twice"},
        {"current scheme out of range", [](Json& d) {
             // The rename removes the duplicate name, leaving the scheme number as the one error
             // to report. With two schemes, 3 is just past the end.
             d["colorSchemes"][1]["name"] = "b";
             d["curColorScheme"] = 3;
         },
         "s.json: curColorScheme: 3 is not a scheme number (1 to 2)"},
        {"no schemes", [](Json& d) { d["colorSchemes"] = Json::array(); }, "s.json: colorSchemes: expected"},
        // Whole numbers past int are rejected, not wrapped into range (4294967298 would read as 2).
        {"whole number past int", [](Json& d) {
             // 4294967298 is 2^32 + 2, so keeping only the low 32 bits would give 2, a valid
             // number for two schemes.
             d["colorSchemes"][1]["name"] = "b";
             d["curColorScheme"] = 4294967298LL;
         },
         "s.json: curColorScheme: expected a whole number from -2147483648 to 2147483647, got 4294967298"},
        {"unsigned past int", [](Json& d) {
             // This is 2^64 - 1, too large even for a signed 64-bit integer, so a range check done
             // after conversion to signed would see -1.
             d["colorSchemes"][1]["name"] = "b";
             d["curColorScheme"] = 18446744073709551615ULL;
         },
         "s.json: curColorScheme: expected a whole number from"},
        {"negative past int", [](Json& d) {
             // -4294967295 is 1 - 2^32, which would wrap to 1 and pass as the first scheme.
             d["colorSchemes"][1]["name"] = "b";
             d["curColorScheme"] = -4294967295LL;
         },
         "s.json: curColorScheme: expected a whole number from"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh document, so one breakage cannot hide the next.
        Json doc = ValidDoc();
        c.breakIt(doc);
        ColorSchemeContent out;
        std::string error;
        EXPECT_FALSE(ColorSchemeContentLoader::Parse(doc.dump(), "s.json", out, error)) << c.what;
        // rfind with position 0 finds the text only at the very start, so this is a prefix test
        // and the rest of the message may vary.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
    }
    ColorSchemeContent out;
    std::string error;
    // The text stops inside the array, so it fails as JSON before any field is looked at.
    EXPECT_FALSE(ColorSchemeContentLoader::Parse("{\"colorSchemes\": [", "s.json", out, error));
    EXPECT_EQ(error.rfind("s.json: not valid JSON", 0), 0u) << error;
    EXPECT_FALSE(ColorSchemeContentLoader::Load("/nonexistent/color_schemes.json", out, error));
    EXPECT_EQ(error, "/nonexistent/color_schemes.json: cannot be opened");
}

}  // namespace
