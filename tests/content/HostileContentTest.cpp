// Hostile text given to every content loader: numbers past double range,
// deep nesting and damaged files are refused with one line naming the file
// (and where it went wrong), never a crash, a hang or a stack overflow.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "content/AssetsDir.h"
#include "content/CocktailContent.h"
#include "content/ColorSchemeContent.h"
#include "content/FruitContent.h"
#include "content/LevelContent.h"

namespace {

using Loader = std::function<bool(const std::string& text, std::string& error)>;

// One refused text plus the label printed when its check fails. The text is an owning string
// because many cases are put together at run time, while the label and the expected message point
// at literals.
struct Hostile {
    const char* what;
    std::string text;
    const char* expected;  // the start of the error
};

// Nested(2, "1") gives "[[1]]" and Nested(3) gives "[[[]]]". The depth must not be negative, since
// the cast to size_t would turn it into a huge length.
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(size_t(depth), '[') + inside + std::string(size_t(depth), ']');
}

// Texts that break any loader the same way, each naming "x.json".
std::vector<Hostile> CommonCases(const std::string& listKey) {
    // The list key shapes the texts but appears in none of the expected messages, so one table
    // serves loaders with different keys. "{{" is already bad JSON at column 2, yet the unclosed
    // case expects the nesting message at column 65, the first brace past 64, so the depth verdict
    // has to come before the syntax verdict. The 1000 brackets inside a string must not count as
    // depth: that text still fails, but on its 1e999, which shows the depth check let it through.
    return {
        {"number past double range", "{\"" + listKey + "\": 1e999}",
         "x.json: not valid JSON at line 1, column "},
        {"negative number past double range", "{\n\"" + listKey + "\": [-1e400]}",
         "x.json: not valid JSON at line 2, column "},
        {"cut short", "{\"" + listKey + "\": [", "x.json: not valid JSON at line 1, column "},
        {"nested far too deep", "{\"" + listKey + "\": " + Nested(200000) + "}",
         "x.json: nested deeper than 64 levels at line 1, column "},
        {"unclosed nesting", std::string(100000, '{'), "x.json: nested deeper than 64 levels at line 1, column 65"},
        {"brackets in strings do not count", "{\"" + listKey + "\": \"" + std::string(1000, '[') + "\", \"x\": 1e999}",
         "x.json: not valid JSON"},
        {"not an object", "[1, 2]", "x.json: expected a JSON object at the top"},
    };
}

// Works with any loader wrapped as a Loader, so the tests below differ in their lambdas and tables
// and share these checks.
void ExpectRejected(const Loader& load, const std::vector<Hostile>& cases) {
    for (const Hostile& c : cases) {
        // A new string for each case, so a message left by the case before cannot satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(load(c.text, error)) << c.what;
        // rfind with position 0 tries a match at the start alone, giving 0 for a prefix and npos
        // otherwise. The table can therefore leave out the exact column and the parser's own
        // wording.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        // Matters most for the 100000-character template name below, which has to be shortened
        // before it is quoted in the message.
        EXPECT_LT(error.size(), 400u) << c.what << ": messages stay short";
    }
}

// Cocktail parsing takes the known fruits as input, so they are read from the real assets first.
// The check is an EXPECT because ASSERT returns without a value and cannot be used in a function
// that returns one; after a failure the caller goes on with whatever was loaded.
FruitContent ShippedFruits() {
    FruitContent fruits;
    std::string error;
    EXPECT_TRUE(FruitContentLoader::Load(FruitContentLoader::Path(DefaultAssetsDir()), fruits, error)) << error;
    return fruits;
}

}  // namespace

TEST(HostileContent, LevelFilesAreRefusedWithTheirPlace) {
    // Adapts the loader to the common signature. The content object is local to the lambda, so
    // nothing parsed from one case carries over to the next.
    const Loader load = [](const std::string& text, std::string& error) {
        LevelContent level;
        return LevelContentLoader::Parse(text, "x.json", level, error);
    };
    // The common texts fail on syntax, depth or the top-level type. The second table below gets
    // past depth: its entry case nests 1 object + 1 list + 60 = 62 levels and its field case 63,
    // both under 64, so the error comes from the field checks. In the overflow case, column 53 is
    // where 1e999 begins.
    ExpectRejected(load, CommonCases("objects"));
    // Values nested just inside the limit are described without walking them.
    ExpectRejected(load, {
        {"deep value as an entry", R"({"objects": [)" + Nested(60) + "]}",
         "x.json: objects[0]: expected an object, got a list of 1 value"},
        {"deep value as a field", R"({"objects": [{"template": "Basket", "position": )" + Nested(60, "1") + "}]}",
         "x.json: objects[0].position: expected [x, y, z], got a list of 1 value"},
        {"long string", R"({"objects": [{"template": ")" + std::string(100000, 'a') + "\"}]}",
         "x.json: objects[0].template: \"aaaa"},
        {"overflow in a position", R"({"objects": [{"template": "Basket", "position": [0, 1e999, 0]}]})",
         "x.json: not valid JSON at line 1, column 53: number overflow parsing '1e999'"},
    });
}

TEST(HostileContent, FruitFilesAreRefusedWithTheirPlace) {
    // The lambda is turned into a Loader at the call and lives until ExpectRejected returns.
    ExpectRejected(
        [](const std::string& text, std::string& error) {
            FruitContent fruits;
            return FruitContentLoader::Parse(text, "x.json", fruits, error);
        },
        CommonCases("fruits"));
}

TEST(HostileContent, CocktailFilesAreRefusedWithTheirPlace) {
    // Loaded once, outside the lambda, so the asset file is not read again for each case.
    // Capturing it by reference is fine because ExpectRejected runs the lambda before this
    // function ends.
    const FruitContent fruits = ShippedFruits();
    ExpectRejected(
        [&](const std::string& text, std::string& error) {
            CocktailContent cocktails;
            return CocktailContentLoader::Parse(text, "x.json", fruits, cocktails, error);
        },
        CommonCases("coctails"));
}

TEST(HostileContent, ColorSchemeFilesAreRefusedWithTheirPlace) {
    const Loader load = [](const std::string& text, std::string& error) {
        ColorSchemeContent schemes;
        return ColorSchemeContentLoader::Parse(text, "x.json", schemes, error);
    };
    ExpectRejected(load, CommonCases("colorSchemes"));
    // One object, one list and 62 brackets make exactly 64 levels, so the limit itself is still
    // accepted and the complaint is about the entry's type.
    ExpectRejected(load, {{"deep scheme", R"({"colorSchemes": [)" + Nested(62) + "]}",
                           "x.json: colorSchemes[0]: expected an object, got a list of 1 value"}});
}

// Goes through Load rather than Parse, because these refusals depend on the path and the file size
// and not on the text.
TEST(HostileContent, FilesThatAreNotContentAreRefusedByName) {
    const std::string dir = std::string(FRUITARC_TEST_TMP) + "/hostile";
    // Does nothing if the directory is left from an earlier run, so the test can be repeated.
    std::filesystem::create_directories(dir);
    // The inner block below closes the stream, and so flushes it, before the loader opens the same
    // path.
    const std::string big = dir + "/hostile-big.json";
    {
        std::ofstream out(big, std::ios::binary);
        // 5 << 20 is 5242880 characters, past the 4 MiB limit of 4194304 bytes. The JSON itself is
        // well formed, so the size message cannot be confused with a syntax error.
        out << "{\"objects\": \"" << std::string(5 << 20, 'a') << "\"}";
    }
    // Both members own their text, as they are joined from the run-time directory name.
    struct Case {
        std::string path;
        std::string expected;
    } cases[] = {
        {dir, dir + ": not a regular file"},
        {big, big + ": larger than 4 MiB"},
        {dir + "/no-such-file.json", dir + "/no-such-file.json: cannot be opened"},
    };
    for (const Case& c : cases) {
        LevelContent level;
        std::string error;
        EXPECT_FALSE(LevelContentLoader::Load(c.path, level, error)) << c.path;
        // The whole message is compared here, not a prefix, so nothing may be added after the
        // reason.
        EXPECT_EQ(error, c.expected);
    }
}

TEST(HostileContent, LevelNumbersOutsideTheirRangesAreRefusedByField) {
    // Each case is one entry placed between a basket and the finish, or an obstacle.
    const struct {
        // Null when the case tests an obstacle, and the other way round for the next field; the
        // loop leaves out the null one.
        const char* object;
        const char* obstacle;
        // Ranges belong to the template as well as the field: "speed" allows -3600 to 3600 on a
        // Rotator, 0.01 to 60 on a Wall and -100 to 100 on Gates. The line value 2000000000 still
        // fits a 32-bit int, so it reaches the range check, whose message prints it as 2e+09.
        const char* expected;
    } cases[] = {
        {R"({"template": "Basket", "position": [0, 0, 1e7]})", nullptr,
         "x.json: objects[1].position.z: 1e+07 is outside -1000 to 1000"},
        {R"({"template": "Basket", "rotation": [720, 0, 0]})", nullptr,
         "x.json: objects[1].rotation.x: 720 is outside -360 to 360"},
        {R"({"template": "Basket", "line": 2000000000})", nullptr,
         "x.json: objects[1].line: 2e+09 is outside -10 to 10"},
        {R"({"template": "Spring", "delay": -1})", nullptr, "x.json: objects[1].delay: -1 is outside 0 to 60"},
        {R"({"template": "Spring", "radius": 1e30})", nullptr, "x.json: objects[1].radius: 1e+30 is outside 0 to 10"},
        {R"({"template": "Spring", "addY": -20})", nullptr, "x.json: objects[1].addY: -20 is outside -10 to 10"},
        {nullptr, R"({"template": "Rotator", "length": 1e6})",
         "x.json: obstacles[0].length: 1e+06 is outside 0.05 to 10"},
        {nullptr, R"({"template": "Rotator", "speed": -1e9})",
         "x.json: obstacles[0].speed: -1e+09 is outside -3600 to 3600"},
        {nullptr, R"({"template": "SinRotator", "offset": 400})",
         "x.json: obstacles[0].offset: 400 is outside -180 to 180"},
        {nullptr, R"({"template": "Rotator1", "from": [0, -5000, 0]})",
         "x.json: obstacles[0].from.y: -5000 is outside -1000 to 1000"},
        {nullptr, R"({"template": "Wall", "speed": 0})", "x.json: obstacles[0].speed: 0 is outside 0.01 to 60"},
        {nullptr, R"({"template": "Mover", "width": 50})", "x.json: obstacles[0].width: 50 is outside 0 to 10"},
        {nullptr, R"({"template": "Gates", "speed": 1000})",
         "x.json: obstacles[0].speed: 1000 is outside -100 to 100"},
    };
    for (const auto& c : cases) {
        // Builds Basket, optional object, Finish, so a tested object is at index 1 and the level
        // is otherwise in valid order. An obstacle case gets just Basket and Finish, with the
        // obstacle at index 0 of its own list.
        std::string text = R"({"objects": [{"template": "Basket"}, )";
        if (c.object) text += std::string(c.object) + ", ";
        text += R"({"template": "Finish"}])";
        if (c.obstacle) text += R"(, "obstacles": [)" + std::string(c.obstacle) + "]";
        text += "}";
        LevelContent level;
        std::string error;
        EXPECT_FALSE(LevelContentLoader::Parse(text, "x.json", level, error)) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
    // Finish fields, gem markers and list lengths.
    std::string manyBaskets;
    // 100 baskets and the Finish added in the table make 101 entries, one over the limit. Each
    // basket ends in a comma, so the Finish can follow directly.
    for (int i = 0; i < 100; ++i) manyBaskets += R"({"template": "Basket"}, )";
    // Whole texts this time, since the bad value sits in the Finish, in the gems or in the list
    // length, where the template above has no slot. The percents case starts at 0 and rises, so
    // its last value is the one thing to refuse.
    const struct {
        std::string text;
        const char* expected;
    } more[] = {
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish", "angles": [0, 0, 0, 0, 0, 1000]}]})",
         "x.json: objects[1].angles[5]: 1000 is outside -360 to 360"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish", "percents": [0, 0.2, 0.4, 0.6, 0.8, 2]}]})",
         "x.json: objects[1].percents[5]: 2 is outside 0 to 1"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish", "cupDepthCoefficient": 1e20}]})",
         "x.json: objects[1].cupDepthCoefficient: 1e+20 is outside 0 to 10"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish"}], "gems": [[0, 0, -1e9]]})",
         "x.json: gems[0].z: -1e+09 is outside -1000 to 1000"},
        {R"({"objects": [)" + manyBaskets + R"({"template": "Finish"}]})", "x.json: objects: 101 entries; at most 100"},
    };
    for (const auto& c : more) {
        LevelContent level;
        std::string error;
        EXPECT_FALSE(LevelContentLoader::Parse(c.text, "x.json", level, error)) << c.expected;
        EXPECT_EQ(error, c.expected);
    }
}

TEST(HostileContent, SchemeAndGradientNumbersOutsideTheirRangesAreRefusedByField) {
    ColorSchemeContent schemes;
    std::string error;
    std::ifstream in(ColorSchemeContentLoader::Path(DefaultAssetsDir()));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string farFog = shipped;
    const std::string fogEnd = "\"fogEnd\": 12";
    // Changes the first match, which is why the error names scheme 0. If the text is not found, or
    // the file could not be read, find gives npos and replace throws, which fails the test instead
    // of parsing an unchanged file.
    farFog.replace(farFog.find(fogEnd), fogEnd.size(), "\"fogEnd\": 1e9");
    EXPECT_FALSE(ColorSchemeContentLoader::Parse(farFog, "x.json", schemes, error));
    EXPECT_EQ(error, "x.json: colorSchemes[0].fogEnd: 1e+09 is outside 0 to 10000");

    std::string keys;
    // Writes 17 colour keys, one over the limit of 16, with a comma before all but the first. The
    // line break inside the raw string below is plain JSON whitespace.
    for (int i = 0; i < 17; ++i) keys += std::string(i ? ", " : "") + "[\"#FF0000\", 1]";
    const std::string fruits = R"({"fruits": [{"name": "apple", "ball": "fruit/apple", "icon": "icon/fruit/apple",
        "barColor": "#FF0000", "gradient": {"colors": [)" + keys + R"(]}}], "primitives": []})";
    FruitContent kinds;
    EXPECT_FALSE(FruitContentLoader::Parse(fruits, "x.json", kinds, error));
    EXPECT_EQ(error, "x.json: fruits[0].gradient.colors: 17 entries; at most 16");
}
