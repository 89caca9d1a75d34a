// Touches that arrive while a game scene is still starting: the UI takes
// input before the scene's components start in a frame, so the play
// control must stay out of reach until the game controller is ready.
#include "ScenarioFixture.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "ui/UIController.h"

namespace {
// Frames until the game started (at most `limit`), tapping like a player who
// keeps trying: down on one frame, up on the next.
bool TapUntilStarted(Scenario& s, int limit = 60) {
    for (int f = 0; f < limit; ++f) {
        if (GameController::instance && GameController::instance->gameStarted) return true;
        if (f % 2 == 0) s.Press();
        else s.Release();
        s.Frames(1);
    }
    return GameController::instance && GameController::instance->gameStarted;
}
}  // namespace

TEST_F(Scenario, APressInTheFirstFrameOfAFreshSceneWaitsForTheGameToBeReady) {
    Load(Fixtures::kTwoTiles);
    // Called directly before the controller started, play does not start.
    Game().GameStart();
    UIController::instance->GameStarts();
    EXPECT_FALSE(Game().gameStarted);
    EXPECT_TRUE(UIController::instance->mainMenuNode->node().activeSelf()) << "the menu stays up";

    Press();
    Frames(1);  // the scene's first frame: the UI sees the press before any Start
    EXPECT_FALSE(Game().gameStarted);
    EXPECT_FALSE(UISystem::IsPointerOverUI()) << "the play control is not a target yet";
    EXPECT_TRUE(UIController::instance->mainMenuNode->node().activeSelf());
    Release();

    // Once started, the next press starts play and the level plays out.
    Frames(1);
    Press();
    Frames(1);
    ASSERT_TRUE(Game().gameStarted);
    PlayHolding();
    EXPECT_TRUE(Ended());
}

TEST_F(Scenario, AFingerHeldThroughTheLevelsEndMayPressAgainInTheReloadedScenesFirstFrame) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    for (int level = 1; level <= 2; ++level) {
        events.clear();
        PlayHolding();
        ASSERT_TRUE(Ended()) << "level " << level;
        Release();
        ASSERT_TRUE(TapButton("claim")) << "level " << level;
        // Held through the claim until the old scene is gone.
        Press();
        long long frames = 0;
        while (GameController::instance && frames++ < 60 * 10) Frames(1);
        ASSERT_EQ(GameController::instance, nullptr) << "the game scene reloads after the claim";
        // Lifted and pressed again just as the new scene appears.
        Release();
        Press();
        Frames(1);
        ASSERT_NE(GameController::instance, nullptr);
        EXPECT_FALSE(Game().gameStarted);
        Release();
        Frames(1);
        ASSERT_TRUE(TapUntilStarted(*this)) << "level " << level + 1;
    }
}
