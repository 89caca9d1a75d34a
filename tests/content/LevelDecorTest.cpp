// The floor under a level is looks only: it sits in one holder after the
// level's pieces, draws with the shared "tile" material and adds nothing the
// level builder or the physics would pick up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/LevelContent.h"
#include "content/LevelDecor.h"
#include "content/templates/ObjectParams.h"
#include "content/LevelTemplate.h"
#include "objects/GameObj.h"
#include "theme/TemplateMaterials.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {
// The heights climb from 0 to 0.09, and the floor limits at the end of the first test are taken
// from those two values. Change them together.
const char* kLevel = R"({"name": "t", "objects": [
  {"template": "Basket", "position": [0, 0, 0]},
  {"template": "Spring", "position": [0.2, 0.03, 0.75], "springType": "StaticHorizontal"},
  {"template": "Basket", "position": [0, 0.06, 1.5]},
  {"template": "Finish", "position": [0, 0.09, 2.35]}],
  "obstacles": [{"template": "Rotator", "position": [0.3, 0.3, 0.5], "rotationType": "Infinite",
                 "rotationAxe": "Z", "speed": 90}],
  "gems": [[0, 0.4, 0.5]]})";
}  // namespace

TEST(LevelDecor, FloorIsTheLastChildAndCarriesOnlySharedTileRenderers) {
    LevelContent level;
    std::string error;
    ASSERT_TRUE(LevelContentLoader::Parse(kLevel, "t.json", level, error)) << error;
    EngineFixture f;
    Node& root = f.scene().Instantiate(LevelTemplate::Make(level));

    const auto& children = root.children();
    // 4 objects + 1 obstacle + 1 gem + 1 floor holder = 7. This has to hold before back() can be
    // taken as the floor.
    ASSERT_EQ(children.size(), level.objects.size() + level.obstacles.size() + level.gems.size() + 1);
    Node& floor = *children.back();
    EXPECT_EQ(floor.name, LevelDecor::kFloorName) << "the pieces keep their authored sibling indices";
    // Objects come first among the children, in file order, so child i belongs to object i.
    for (size_t i = 0; i < level.objects.size(); ++i)
        EXPECT_NE(children[i]->GetComponent<GameObj>(), nullptr) << "placed object " << i;

    // At least one tile per placed object, and some along the runs between them.
    ASSERT_GT(floor.children().size(), level.objects.size());
    // The holder's subtree must have no game object, collider or body, otherwise decoration could
    // take part in play.
    EXPECT_EQ(floor.GetComponentInChildren<GameObj>(true), nullptr);
    EXPECT_EQ(floor.GetComponentInChildren<Collider>(true), nullptr);
    EXPECT_EQ(floor.GetComponentInChildren<Rigidbody>(true), nullptr);
    // Fetched again by name and colour and compared by pointer below, so equal looking copies
    // would not pass: the tiles have to share the very same material.
    const auto tileMaterial = TemplateMaterials::Get("tile", Color::White());
    std::shared_ptr<Mesh> mesh;
    // Starting values far outside the level, so the first tile replaces both.
    float lowestY = 1e9f, highestY = -1e9f;
    for (Node* tile : floor.children()) {
        const auto* r = tile->GetComponent<MeshRenderer>();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->sharedMaterial(), tileMaterial) << "a colour scheme recolours the floor with the course";
        // The first tile sets the reference mesh and the others are compared with it.
        if (!mesh) mesh = r->mesh;
        EXPECT_EQ(r->mesh, mesh) << "one mesh for every tile, drawn as one batch";
        lowestY = std::min(lowestY, tile->Position().y);
        highestY = std::max(highestY, tile->Position().y);
    }
    // The floor stays under the course and climbs with it.
    EXPECT_LT(lowestY, 0.0f);
    // 0.09 is the height of the Finish, the top of the course, so even the highest tile lies below
    // it.
    EXPECT_LT(highestY, 0.09f);
    // The course rises 0.09; a floor laid flat would give 0 here, and one that follows it must
    // cover nearly all of that rise.
    EXPECT_GT(highestY - lowestY, 0.08f);
}

TEST(LevelDecor, FarApartObjectsGetABoundedFloor) {
    // Built in code, past what the loader lets through: the builder bounds itself.
    struct Case {
        const char* what;
        // The list for the second case is filled in below. In the last case the distance is 6e38,
        // past the float limit of about 3.4e38, so a tile count worked out from the length must
        // cope with infinity.
        std::vector<Vec3> positions;
        size_t mostTiles;
    } cases[] = {
        {"one long run", {{0, 0, -1000}, {0, 0, 1000}}, LevelDecor::kMaxTilesPerRun + 1},
        {"many long runs", {}, LevelDecor::kMaxTiles},
        {"a run of no length", {{0, 0, 0}, {0, 0, 0}}, 2},
        {"a run past float range", {{0, 0, -3e38f}, {0, 0, 3e38f}}, LevelDecor::kMaxTilesPerRun + 1},
    };
    // Alternates between two corners, giving 39 runs of about 2828 units each, to test the cap on
    // the whole floor and not on one run. The index 1 must follow the entry if the table is
    // reordered.
    for (int i = 0; i < 40; ++i) cases[1].positions.push_back({i % 2 ? 1000.0f : -1000.0f, 0, i % 2 ? 1000.0f : -1000.0f});
    for (const Case& c : cases) {
        LevelContent level;
        for (const Vec3& at : c.positions) level.objects.push_back({BasketParams{}, at, {}});
        EngineFixture f;
        Node& root = f.scene().CreateNode("root");
        // Called directly on a bare node, without the loader or the level template, so neither can
        // limit the distances first.
        Node* floor = LevelDecor::BuildFloor(root, level);
        ASSERT_NE(floor, nullptr) << c.what;
        // Even two objects at the same point must leave a tile, so an empty floor does not count
        // as bounded.
        EXPECT_GE(floor->children().size(), 1u) << c.what;
        EXPECT_LE(floor->children().size(), c.mostTiles) << c.what;
    }
}
