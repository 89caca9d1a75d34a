// The shooting cadence: a press shoots at once, a held finger shoots at
// 0.1 s, then 0.07 s after five shots, then 0.04 s; tap mode shoots one ball
// per press.
#include "ScenarioFixture.h"

namespace {
std::vector<float> ShotTimes(const std::vector<GameEvent>& events) {
    std::vector<float> t;
    for (const GameEvent& e : events)
        if (e.kind == GameEvent::Kind::Shot) t.push_back(e.gameTime);
    return t;
}
constexpr float kFrame = 1.0f / 60.0f;
}  // namespace

TEST_F(Scenario, HeldFingerShootsAtOnceThenEveryTenthThenFasterDownToAFloor) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    EXPECT_TRUE(Of(GameEvent::Kind::Shot).empty()) << "the start touch waits for the first interval";
    Frames(30);
    events.clear();
    Press();
    Frames(1);
    ASSERT_EQ(Of(GameEvent::Kind::Shot).size(), 1u) << "a press shoots in its own frame";
    EXPECT_FLOAT_EQ(Of(GameEvent::Kind::Shot)[0].gameTime, Game().gameTime);
    Frames(120);
    const std::vector<float> t = ShotTimes(events);
    ASSERT_EQ(t.size(), Game().gameBalls.size()) << "every ball is shot while the finger stays down";
    for (size_t i = 1; i < t.size(); ++i) {
        const float nominal = i < 5 ? 0.1f : (i < 10 ? 0.07f : 0.04f);
        const float gap = t[i] - t[i - 1];
        EXPECT_GE(gap, nominal - 1e-4f) << "shot " << i + 1;
        EXPECT_LT(gap, nominal + kFrame + 1e-4f) << "shot " << i + 1 << ": rounded up to whole frames at most";
    }
    EXPECT_NEAR(Game().shootSpeed, 0.04f, 1e-6f);
}

TEST_F(Scenario, ReleaseRestoresTheIntervalAndAPressAndReleaseInOneFrameStillHolds) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    Frames(30);
    Press();
    Frames(40);  // seven shots: the interval is down to 0.07 s
    ASSERT_GT(Of(GameEvent::Kind::Shot).size(), 5u);
    Release();
    Frames(1);
    EXPECT_FLOAT_EQ(Game().shootSpeed, GameSettings::shootSpeed);
    EXPECT_EQ(Game().curShootBalls, 0);

    events.clear();
    Press();
    Release();  // both edges reach the same frame: it counts as a press
    Frames(1);
    ASSERT_EQ(Of(GameEvent::Kind::Shot).size(), 1u);
    Frames(15);  // and the finger counts as held: two more at 0.1 s
    const std::vector<float> t = ShotTimes(events);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(t[1] - t[0], 0.1f, kFrame + 1e-4f);
}

TEST_F(Scenario, TapModeShootsOneBallPerPress) {
    Load(Fixtures::kTwoTiles);
    GameSettings::tapToShoot = true;
    StartPlay();
    Frames(30);
    Press();
    Frames(60);  // held for a second
    EXPECT_EQ(Of(GameEvent::Kind::Shot).size(), 1u);
    Release();
    Frames(1);
    for (int tap = 0; tap < 3; ++tap) {
        Press();
        Frames(1);
        EXPECT_EQ(Of(GameEvent::Kind::Shot).size(), size_t(2 + tap)) << "each new tap shoots at once";
        Release();
        Frames(1);
    }
}

TEST_F(Scenario, NoGameTimePassesBeforeTheFirstTouchNorWhilePaused) {
    Load(Fixtures::kTwoTiles);
    Frames(30);
    EXPECT_EQ(Game().gameTime, 0);
    StartPlay();
    Press();
    Frames(20);
    const size_t shots = Of(GameEvent::Kind::Shot).size();
    const float time = Game().gameTime;
    Game().paused = true;
    Frames(30);
    EXPECT_EQ(Game().gameTime, time);
    EXPECT_EQ(Of(GameEvent::Kind::Shot).size(), shots);
    Game().paused = false;
    Frames(10);
    EXPECT_GT(Of(GameEvent::Kind::Shot).size(), shots);
}
