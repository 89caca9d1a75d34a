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

struct Hostile {
    const char* what;
    std::string text;
    const char* expected;  // the start of the error
};

std::string Nested(int depth, const std::string& inside = "") {
    return std::string(size_t(depth), '[') + inside + std::string(size_t(depth), ']');
}

// Texts that break any loader the same way, each naming "x.json".
std::vector<Hostile> CommonCases(const std::string& listKey) {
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

void ExpectRejected(const Loader& load, const std::vector<Hostile>& cases) {
    for (const Hostile& c : cases) {
        std::string error;
        EXPECT_FALSE(load(c.text, error)) << c.what;
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << c.what << ": " << error;
        EXPECT_LT(error.size(), 400u) << c.what << ": messages stay short";
    }
}

FruitContent ShippedFruits() {
    FruitContent fruits;
    std::string error;
    EXPECT_TRUE(FruitContentLoader::Load(FruitContentLoader::Path(DefaultAssetsDir()), fruits, error)) << error;
    return fruits;
}

}  // namespace

TEST(HostileContent, LevelFilesAreRefusedWithTheirPlace) {
    const Loader load = [](const std::string& text, std::string& error) {
        LevelContent level;
        return LevelContentLoader::Parse(text, "x.json", level, error);
    };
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
    ExpectRejected(
        [](const std::string& text, std::string& error) {
            FruitContent fruits;
            return FruitContentLoader::Parse(text, "x.json", fruits, error);
        },
        CommonCases("fruits"));
}

TEST(HostileContent, CocktailFilesAreRefusedWithTheirPlace) {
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
    ExpectRejected(load, {{"deep scheme", R"({"colorSchemes": [)" + Nested(62) + "]}",
                           "x.json: colorSchemes[0]: expected an object, got a list of 1 value"}});
}

TEST(HostileContent, FilesThatAreNotContentAreRefusedByName) {
    const std::string dir = std::string(FRUITARC_TEST_TMP) + "/hostile";
    std::filesystem::create_directories(dir);
    const std::string big = dir + "/hostile-big.json";
    {
        std::ofstream out(big, std::ios::binary);
        out << "{\"objects\": \"" << std::string(5 << 20, 'a') << "\"}";
    }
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
        EXPECT_EQ(error, c.expected);
    }
}
