// Level building: the placed objects in child order, the tile chains, the
// progress fraction, the gem scatter, and the level choice over the prefs.
#include <gtest/gtest.h>

#include <set>

#include "core/GameController.h"
#include "core/settings/GameSettings.h"
#include "core/LevelBuilder.h"
#include "core/settings/LevelsSettings.h"
#include "core/settings/PrefKeys.h"
#include "objects/Basket.h"
#include "objects/Finish.h"
#include "objects/FlyingReward.h"
#include "core/settings/LevelObjectHooks.h"
#include "objects/Spring.h"
#include "objects/SpringArray.h"
#include "content/templates/ObjectTemplates.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {
// A level root whose children are the given kinds ('A' basket, 's' spring,
// 'r' spring array, 'F' finish, 'x' an obstacle-like node without a placed
// object), 0.75 apart, and `markers` gem markers.
Template Course(std::string kinds, int markers) {
    // The lambda holds its own copies of `kinds` and `markers`, so it can run after Course has
    // returned. Each letter takes up a place along z, even 'x', which gets a node but no placed
    // object. "AxF" therefore puts the finish at 1.5.
    return {"course", [kinds, markers](Node& root) {
                Scene& scene = root.scene();
                float z = 0;
                for (char k : kinds) {
                    Node& n = scene.CreateNode(std::string(1, k), &root);
                    n.localPosition = {0, 0, z};
                    z += 0.75f;
                    if (k == 'A') ObjectTemplates::BuildBasket(n, {});
                    if (k == 's') ObjectTemplates::BuildSpring(n, {});
                    if (k == 'r') ObjectTemplates::BuildSpringArray(n, {});
                    if (k == 'F') ObjectTemplates::BuildFinish(n, {});
                }
                for (int i = 0; i < markers; ++i) {
                    Node& m = scene.CreateNode("marker", &root);
                    m.localPosition = {0, 0.5f, 0.3f * float(i)};
                    ObjectTemplates::BuildRewardSpawn(m);
                }
            }};
}

struct LevelBuilderTest : ::testing::Test {
    EngineFixture f;
    LevelsSettings settings;
    LevelBuilder* builder = nullptr;

    // Settings and hooks are shared by the whole program, so each test starts from the defaults.
    // The builder only points to `settings`, which lets a test change the levels after this.
    void SetUp() override {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
        settings.gemPrefab = ObjectTemplates::GemTemplate();
        builder = &f.scene().CreateNode("builder").AddComponent<LevelBuilder>();
        builder->levelsSettings = &settings;
    }
    void TearDown() override { GameSettings::ResetToDefaults(); }

    // Replaces the level list with this single course, so index 0 is the one that gets built.
    void Build(const std::string& kinds, int markers = 0) {
        settings.levels = {Course(kinds, markers)};
        builder->BuildLevel(0);
    }
    // Spells the tile that starts at `from` by its node names, with null standing for the start of
    // the level. The call also updates what isFinal reports, so the order of calls matters in the
    // tests.
    std::string Chain(GameObj* from) {
        std::vector<GameObj*> points;
        builder->SetupPoints(points, from);
        std::string s;
        for (GameObj* o : points) s += o->node().name;
        return s;
    }
    // Searches below all root nodes, so gems count wherever in the scene they were placed.
    int GemCount() {
        std::vector<FlyingReward*> gems;
        for (Node* n : f.scene().RootNodes()) n->GetComponentsInChildren(gems);
        return int(gems.size());
    }
};
}  // namespace

TEST_F(LevelBuilderTest, TilesShareTheirJoiningBasketAndTheLastAsksForNone) {
    // Nine letters give eight objects because 'x' is skipped: the baskets are at 0, 3 and 5 and
    // the finish is at 7. The indices below follow from this.
    Build("AssAxrAsF");
    ASSERT_EQ(builder->GOs.size(), 8u) << "only children with a placed object count";
    const auto& g = builder->GOs;
    EXPECT_EQ(Chain(nullptr), "AssA");
    EXPECT_EQ(Chain(g[3]), "ArA");
    EXPECT_EQ(Chain(g[5]), "AsF");
    // Reaching the finish with a tile is not yet final. Only asking for a tile that starts at the
    // finish, which comes back empty, makes it so.
    EXPECT_FALSE(builder->isFinal());
    EXPECT_EQ(Chain(g[7]), "");
    EXPECT_TRUE(builder->isFinal());

    EXPECT_FLOAT_EQ(builder->GetProgress(nullptr), 0);
    // The fraction is the object's index over the last index, here 3 of 7, so the finish gives
    // exactly 1.
    EXPECT_FLOAT_EQ(builder->GetProgress(g[3]), 3.0f / 7.0f);
    EXPECT_FLOAT_EQ(builder->GetProgress(g[7]), 1);
}

TEST_F(LevelBuilderTest, SpringsAreAimedBetweenTheirNeighboursAndALevelMayEndAtABasket) {
    Build("AsAsA");
    auto* spring = dynamic_cast<Spring*>(builder->GOs[1]);
    ASSERT_NE(spring, nullptr);
    // Compares addresses: the spring must refer to the very nodes of its neighbours, not to copies
    // of their positions.
    EXPECT_EQ(spring->fromTR, &builder->GOs[0]->node());
    EXPECT_EQ(spring->toTR, &builder->GOs[2]->node());
    EXPECT_EQ(Chain(builder->GOs[2]), "AsA");
    EXPECT_EQ(Chain(builder->GOs[4]), "");
    EXPECT_TRUE(builder->isFinal());
}

TEST_F(LevelBuilderTest, GemsGoToDistinctMarkersUpToTheLevelsShare) {
    const struct {
        int markers, maxGems, expected;
    } cases[] = {{12, 10, 10}, {4, 10, 4}, {0, 10, 0}, {5, 3, 3}};
    for (const auto& c : cases) {
        // The builder must survive, while the old course and its gems have to go, because GemCount
        // looks through the whole scene.
        for (Node* n : f.scene().RootNodes())
            if (n->name != "builder") f.scene().Destroy(n);
        f.Frames(1);
        GameSettings::maxGemsOnLevel = c.maxGems;
        // Emptied by hand so that gemMarkers holds only the choices of this case when it is
        // checked below.
        builder->gems.clear();
        builder->gemMarkers.clear();
        Build("AsF", c.markers);
        EXPECT_EQ(GemCount(), c.expected) << c.markers << " markers, " << c.maxGems << " gems";
        // A set drops repeats, so its size falls short when a marker is used twice: markers 0, 2
        // and 2 would give 2 instead of 3.
        const std::set<int> markers(builder->gemMarkers.begin(), builder->gemMarkers.end());
        EXPECT_EQ(int(markers.size()), c.expected) << "never two on one marker";
    }
}

TEST_F(LevelBuilderTest, AFixedTemplateOverridesTheRequestedOne) {
    settings.levels = {Course("AsF", 0), Course("AssA", 0)};
    builder->levelFixed = 1;
    builder->BuildLevel(0);
    // The two courses differ in size, so the count tells which was built: "AsF" has three objects,
    // "AssA" four.
    EXPECT_EQ(builder->GOs.size(), 4u);
}

TEST(LevelChoice, TemplatesZeroToTenInOrderThenTheEndlessPoolAndFailuresKeepBoth) {
    EngineFixture f;
    GameController gc;  // its level operations need only the preferences
    EXPECT_EQ(gc.GetLevelPrefabN(), 0);
    EXPECT_EQ(gc.GetLevelCounter(), 0);
    // Ten wins walk through the templates in order, from 0 to 10, and raise the counter alongside.
    for (int won = 1; won <= 10; ++won) {
        gc.NextLevelPrefab();
        gc.IncreaseLevelCounter();
        EXPECT_EQ(gc.GetLevelPrefabN(), won);
    }
    EXPECT_EQ(gc.GetLevelCounter(), 10);
    std::set<int> seen;
    // Both ends belong to the pool, so 10 to 21 makes 12 templates. With 300 draws each comes up
    // about 25 times if they are equally likely, so a missing one points to a wrong range.
    for (int i = 0; i < 300; ++i) {
        gc.NextLevelPrefab();
        const int n = gc.GetLevelPrefabN();
        ASSERT_GE(n, 10);
        ASSERT_LE(n, 21);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 12u) << "every template of the pool comes up";
    // The loop above moved only the template, so the stored counter must still hold the ten wins.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::levelCounter), 10);
}
