// Level files: every shipped level loads and keeps the rules the game relies
// on; a bad file is rejected with its file, entry and field named.
#include <gtest/gtest.h>

#include "content/LevelContent.h"
#include "content/templates/ObjectParams.h"

namespace {
// Follows the order the loader demands, Basket first and Finish last, with a non-default looking
// value in the fields that the first test reads back.
const char* kGood = R"({"name": "t", "objects": [
  {"template": "Basket", "position": [0, 0, 0]},
  {"template": "Spring", "position": [0, 0, 1], "springType": "MoveVertical", "line": 3, "isSpike": true},
  {"template": "Finish", "position": [0, 0, 2]}],
  "obstacles": [{"template": "Rotator", "position": [0.3, 0.3, 0.5], "rotation": [0, 0, 45],
                 "rotationType": "Cycle90_180", "rotationAxe": "Z", "speed": 90}],
  "gems": [[0, 0.4, 0.5]]})";
}  // namespace

TEST(LevelContent, ReadsPiecesInOrderWithTheirFields) {
    LevelContent level;
    std::string error;
    // ASSERT, not EXPECT: the lines below index into the lists, which may be empty after a failed
    // parse.
    ASSERT_TRUE(LevelContentLoader::Parse(kGood, "good.json", level, error)) << error;
    ASSERT_EQ(level.objects.size(), 3u);
    // Index 1 is the Spring's place in the file, so this also checks that order is kept. The type
    // has to be confirmed before the result of As is dereferenced on the next line.
    ASSERT_TRUE(level.objects[1].Is<SpringParams>());
    const auto& spring = *level.objects[1].As<SpringParams>();
    EXPECT_EQ(spring.springType, Spring::SpringType::MoveVertical);
    EXPECT_EQ(spring.line, 3);
    EXPECT_TRUE(spring.isSpike);
    ASSERT_TRUE(level.obstacles[0].Is<RotatorParams>());
    // Obstacles hold their parameters the same way as objects. The file's "rotation" arrives in
    // eulerAngles, apart from "rotationType", which picks the motion.
    const auto& rotator = *level.obstacles[0].As<RotatorParams>();
    EXPECT_EQ(rotator.rotationType, Rotator::RotationType::Cycle90_180);
    EXPECT_EQ(rotator.eulerAngles, Vec3(0, 0, 45)) << "the entry's rotation is the start orientation";
    EXPECT_EQ(level.gems.size(), 1u);
}

TEST(LevelContent, RejectsBadFilesNamingFileEntryAndField) {
    const struct {
        // Each text breaks one rule in an otherwise small level. The pads value 4294967298 is 2^32
        // + 2: cut to 32 bits it would become 2, a legal count, so it must be refused before
        // narrowing. 1e39 is a valid double but past the float limit of about 3.4e38, so it passes
        // the JSON parser and is refused on conversion. With a Finish in the middle, the entry
        // named is the Finish at index 1, not the Basket after it.
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"template": "Basket"}, {"template": "Spring", "springType": "MoveDiagonal"}, {"template": "Finish"}]})",
         "bad.json: objects[1].springType: \"MoveDiagonal\" is not one of Custom, StaticHorizontal, StaticRadial, "
         "MoveHorizontal, MoveVertical, MoveRadialVertical, MoveRadialHorizontal, MoveAlong"},
        {R"({"objects": [{"template": "Basket", "lane": 2}, {"template": "Finish"}]})",
         "bad.json: objects[0].lane: unknown field"},
        {R"({"objects": [{"template": "Basket", "line": 1.5}, {"template": "Finish"}]})",
         "bad.json: objects[0].line: expected a whole number, got 1.5"},
        {R"({"objects": [{"template": "Basket", "position": [0, 0]}, {"template": "Finish"}]})",
         "bad.json: objects[0].position: expected [x, y, z], got [0,0]"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Cannon"}]})",
         "bad.json: objects[1].template: \"Cannon\" is not one of Basket, Spring, SpringArray, Finish"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish"}], "obstacles": [{"template": "Spring"}]})",
         "bad.json: obstacles[0].template: \"Spring\" is not one of Rotator, SinRotator, Rotator1, Wall, Mover, Gates"},
        {R"({"objects": [{"template": "Basket"}, {"template": "SpringArray", "pads": 5}, {"template": "Finish"}]})",
         "bad.json: objects[1].pads: 5 is outside 2 to 4"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish", "percents": [0.1, 0.2, 0.3, 0.4, 0.5, 0.6]}]})",
         "bad.json: objects[1].percents: the first threshold must be 0"},
        {R"({"objects": [{"template": "Spring"}, {"template": "Finish"}]})",
         "bad.json: objects[0].template: the first object must be a Basket"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish"}, {"template": "Basket"}]})",
         "bad.json: objects[1].template: a Finish must be the last object"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Spring"}]})",
         "bad.json: objects[1].template: the last object must be a Basket or the Finish"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish"}],
             "obstacles": [{"template": "Wall", "wallType": "Zigzag"}]})",
         "bad.json: obstacles[0].wallType: \"Zigzag\" is not one of Cycle, Random"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish"}], "gems": [[0, 1]]})",
         "bad.json: gems[0]: expected [x, y, z], got [0,1]"},
        {R"({"objects": [{"template": "Basket"}, {"template": "Finish"}], "decor": []})",
         "bad.json: decor: unknown field"},
        {R"({"objects": [{"template": "Basket"}, {"template": "SpringArray", "pads": 4294967298}, {"template": "Finish"}]})",
         "bad.json: objects[1].pads: expected a whole number from -2147483648 to 2147483647, got 4294967298"},
        {R"({"objects": [{"template": "Basket", "radius": 1e39}, {"template": "Finish"}]})",
         "bad.json: objects[0].radius: expected a finite number, got 1e+39"},
        {R"({"objects": [{"template": "Basket", "position": [0, 1e39, 0]}, {"template": "Finish"}]})",
         "bad.json: objects[0].position: expected [x, y, z] of finite numbers"},
        {R"({"objects": [{"template": "Basket"}, )", "bad.json: not valid JSON"},
    };
    for (const auto& c : cases) {
        LevelContent level;
        std::string error;
        EXPECT_FALSE(LevelContentLoader::Parse(c.json, "bad.json", level, error)) << c.message;
        // Compares the start of the message, because the invalid JSON case leaves out the place
        // and the parser's detail that may follow.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

// Checks design rules that are tighter than what the loader accepts, so a level can parse and
// still fail here.
TEST(LevelContent, EveryShippedLevelLoadsAndPlaysByTheRules) {
    std::vector<LevelContent> levels;
    std::string error;
    ASSERT_TRUE(LevelContentLoader::LoadAll(FRUITARC_ASSETS_DIR, levels, error)) << error;
    // An exact count: adding or removing a level means changing this number too.
    ASSERT_EQ(levels.size(), 22u);
    for (const LevelContent& level : levels) {
        // A leg is the step from one object to the next, and a tile is the stretch that ends at a
        // Basket or the Finish. Basket, Spring, Basket, Finish gives 2 tiles with legs of 2 and 1,
        // so longest is 2.
        int tiles = 0, legs = 0, longest = 0;
        // Starts at 1 because no leg leads to the opening Basket.
        for (size_t i = 1; i < level.objects.size(); ++i) {
            ++legs;
            const LevelPiece& p = level.objects[i];
            if (p.Is<BasketParams>() || p.Is<FinishParams>()) {
                ++tiles;
                longest = std::max(longest, legs);
                // Reset after the maximum is taken, so the next tile counts from its own start.
                legs = 0;
            }
        }
        EXPECT_GE(tiles, 3) << level.file;
        EXPECT_LE(tiles, 6) << level.file;
        // Legs after the last Basket would be missing from longest, but the next check requires a
        // Finish at the end, and that closes the final tile.
        EXPECT_LE(longest, 6) << level.file << ": more legs in a tile than preview arcs";
        // The loader also allows a Basket as the last object; shipped levels have to end in a
        // Finish.
        EXPECT_TRUE(level.objects.back().Is<FinishParams>()) << level.file;
        EXPECT_GE(level.gems.size(), 10u) << level.file << ": room for the level's share of gems";
        // The course climbs: no object lower than the one before it.
        for (size_t i = 1; i < level.objects.size(); ++i)
            EXPECT_GE(level.objects[i].position.y, level.objects[i - 1].position.y) << level.file << " objects[" << i << "]";
    }
}
