// The camera rig: the menu view spins slowly around the level; the play view
// frames the current tile on a portrait screen; the end of a level pulls
// the rig up and back.
#include "ScenarioFixture.h"

#include <algorithm>

#include "core/CameraController.h"
#include "core/LevelBuilder.h"
#include "objects/GameObj.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

namespace {
// Vertical extent, on screen (viewport units), of the current tile's landing
// spots; false when one of them is off screen or under the HUD's top band.
bool TileOnScreen(const std::vector<GameObj*>& tile, float& bottom, float& top) {
    const Camera* cam = Camera::main();
    bottom = 1;
    top = 0;
    for (const GameObj* o : tile) {
        const Vec3 v = cam->WorldToViewportPoint(o->point->Position());
        if (v.z <= 0 || v.x < 0.05f || v.x > 0.95f || v.y < 0.03f || v.y > 0.88f) return false;
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
    return true;
}
}  // namespace

TEST_F(Scenario, TheMenuViewSpinsAroundTheLevelOncePerThirtySixSeconds) {
    Load(Fixtures::kShutFirstLeg);
    Frames(1);
    CameraController& cam = *Game().cameraController;
    EXPECT_FLOAT_EQ(cam.node().localPosition.z, CameraController::kMenuRigZ);
    EXPECT_EQ(cam.rotation.x, 50);
    EXPECT_EQ(cam.cameraTR->localPosition, Vec3(cam.pos0.x, -0.3f, -4));
    Frames(60);
    // 61 frames at 10 degrees a second from the opening angle.
    EXPECT_NEAR(cam.rotation.y, CameraController::kMenuYaw - 61 * 10.0f / 60.0f, 1e-3f);
    Frames(60 * 40);
    EXPECT_GE(cam.rotation.y, 0);
    EXPECT_LE(cam.rotation.y, 360);
}

TEST_F(Scenario, ThePlayViewFramesEveryTileOnAPortraitScreen) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    CameraController& cam = *Game().cameraController;
    EXPECT_FALSE(cam.menuRotating);
    EXPECT_EQ(cam.rotation, cam.rot0);
    for (int tile = 0; tile < 2; ++tile) {
        // Let the rig arrive and the follow settle (about 95 % a second).
        Frames(150);
        float bottom = 0, top = 0;
        ASSERT_TRUE(TileOnScreen(Game().curGameObjs, bottom, top)) << "tile " << tile;
        // The finish tile is watched from a little further back.
        EXPECT_GT(top - bottom, tile == 0 ? 0.35f : 0.3f) << "tile " << tile << " fills the screen";
        if (tile == 1) break;
        Press();
        RunUntil([&] { return !Of(GameEvent::Kind::TileComplete).empty(); });
        Release();
        Frames(1);
        // The finish tile is watched from lower down, without the follow.
        EXPECT_TRUE(cam.noRotation);
        EXPECT_EQ(cam.rotation.x, 30);
    }
}

TEST_F(Scenario, TheEndOfALostLevelPullsTheRigUpAndLooksUp) {
    Load(Fixtures::kShutLastLeg);
    StartPlay();
    PlayHolding();
    ASSERT_TRUE(Ended());
    Node& rig = Game().cameraController->node();
    const Vec3 before = rig.Position();
    Frames(90);  // 0.3 s delay and 0.9 s of travel
    const Vec3 moved = rig.Position() - before;
    EXPECT_NEAR(moved.y, 5, 0.05f);
    EXPECT_NEAR(moved.z, 2, 0.05f);
    EXPECT_NEAR(rig.EulerAngles().x, 350, 0.5f);
}
