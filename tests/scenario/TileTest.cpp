// Tile completion and level end: won at the finish, lost when every ball is
// destroyed, and the quick run through the remaining tiles once none is left.
#include "ScenarioFixture.h"

#include "cocktail/CoctailController.h"
#include "core/CameraController.h"
#include "core/GameBall.h"
#include "core/LevelBuilder.h"
#include "objects/Finish.h"
#include "platform/render/RenderSettings.h"

TEST_F(Scenario, AWonLevelEndsWhenTheLastTileIsDoneAndKeepsItsFruitInTheFinish) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    PlayHolding();
    ASSERT_TRUE(Ended());
    const GameEvent end = Of(GameEvent::Kind::LevelEnd).back();
    EXPECT_TRUE(end.won);
    EXPECT_EQ(Of(GameEvent::Kind::TileComplete).size(), 2u);
    const int balls = int(Game().gameBalls.size());
    EXPECT_EQ(Game().GetBallsAmount(), balls);
    EXPECT_EQ(Game().gameState, GameController::GameState::GameOver);
    EXPECT_TRUE(Game().curGameObjs.empty());
    EXPECT_TRUE(LevelBuilder::instance->isFinal());
    auto* finish = dynamic_cast<Finish*>(LevelBuilder::instance->GOs.back());
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->ballInBasket, balls);
    EXPECT_EQ(finish->allBalls, CoctailController::instance->GetFruitsPerLevel()) << "woken with its tile";
    for (const GameBall* b : Game().gameBalls) EXPECT_EQ(b->state, GameBall::BallState::BallComplited);
    // Every surviving fruit counts towards its ingredient.
    int settled = 0;
    for (int a : CoctailController::instance->addedAmount) settled += a;
    EXPECT_GT(settled, 0);

    // After the end only game time and the UI run: the frame loop stops there.
    const float t = Game().gameTime;
    Frames(5);
    EXPECT_GT(Game().gameTime, t);
    EXPECT_EQ(Of(GameEvent::Kind::TileComplete).size(), 2u);
}

TEST_F(Scenario, EveryBallDestroyedInTheLastTileLosesTheLevel) {
    Load(Fixtures::kShutLastLeg);
    StartPlay();
    PlayHolding();
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(Of(GameEvent::Kind::LevelEnd).back().won);
    EXPECT_EQ(Game().GetBallsAmount(), 0);
    EXPECT_EQ(Of(GameEvent::Kind::Removed).size(), Game().gameBalls.size());
    EXPECT_EQ(Game().cameraController->rotation.x, -10);
    EXPECT_FALSE(RenderSettings::Current().fog);
    for (int a : CoctailController::instance->addedAmount) EXPECT_EQ(a, 0);
}

TEST_F(Scenario, WhenNoBallIsLeftTheRemainingTilesPassOnePerFrame) {
    Load(Fixtures::kShutFirstLeg);
    StartPlay();
    PlayHolding();
    ASSERT_TRUE(Ended());
    EXPECT_FALSE(Of(GameEvent::Kind::LevelEnd).back().won);
    const auto tiles = Of(GameEvent::Kind::TileComplete);
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_EQ(tiles[0].survivors, 0);
    EXPECT_EQ(tiles[1].frame, tiles[0].frame + 1);
    EXPECT_EQ(tiles[2].frame, tiles[1].frame + 1);
    // The last flight ended one frame before the tile was found done.
    EXPECT_LT(Of(GameEvent::Kind::Removed).back().frame, tiles[0].frame);
}

TEST_F(Scenario, ATileIsNotDoneWhileABallStillWaitsInTheBasket) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    Press();
    Frames(6);  // a few shots, then the finger lifts
    Release();
    Frames(120);
    EXPECT_TRUE(Of(GameEvent::Kind::TileComplete).empty());
    EXPECT_EQ(Game().curGameTileIndex, 0);
    int waiting = 0;
    for (const GameBall* b : Game().gameBalls) waiting += b->state == GameBall::BallState::BallInBasket;
    EXPECT_GT(waiting, 0);
}
