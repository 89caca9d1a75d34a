// The smart player and the start delays that validate plays with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LevelPlayer.h"
#include "TemplateRuns.h"
#include "core/GameContent.h"

namespace {
GameContent& Content() {
    static GameContent content;
    static const bool loaded = [] {
        std::string error;
        const bool ok = content.Load(FRUITARC_ASSETS_DIR, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    (void)loaded;
    return content;
}

PlayRequest Request(int templateIndex, InputPolicy::Kind policy, long long startDelay = -1) {
    PlayRequest request;
    request.templateIndex = templateIndex;
    request.seed = 1;
    request.policy = policy;
    request.startDelay = startDelay;
    request.content = &Content();
    return request;
}
}  // namespace

// A gauntlet of gates, a wall and a mover: holding loses most of the
// fruits, the player who looks ahead waits for the gaps and loses none (its
// last probe plays the whole plan, so a ball whose fate a later shot
// changed would show), and plans the same run every time.
TEST(SmartPolicy, KeepsFarMoreFruitsThanHoldingAndPlansTheSameRunTwice) {
    const PlayResult hold = PlayLevel(Request(19, InputPolicy::Kind::Hold));
    const PlayResult smart = PlayLevel(Request(19, InputPolicy::Kind::Smart));
    ASSERT_TRUE(smart.ok) << smart.error;
    ASSERT_TRUE(hold.won);
    EXPECT_TRUE(smart.won);
    EXPECT_EQ(smart.survivors, smart.balls);
    EXPECT_GE(smart.survivors, hold.survivors + smart.balls / 4) << "hold kept " << hold.survivors;

    const PlayResult again = PlayLevel(Request(19, InputPolicy::Kind::Smart));
    EXPECT_EQ(again.frames, smart.frames);
    EXPECT_EQ(again.survivors, smart.survivors);
}

TEST(SmartPolicy, PlansOnlyFromAFreshSave) {
    PlayRequest request = Request(3, InputPolicy::Kind::Smart);
    request.dataDir = std::string(FRUITARC_TEST_TMP) + "/smart-save";
    const PlayResult result = PlayLevel(request);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("fresh save"), std::string::npos) << result.error;
}

// Starts that once lost every fruit to a spiked spring's cycle (the first
// touch this many frames after the level showed).
TEST(StartDelay, HoldingWinsFromStartsThatOnceLostEveryFruit) {
    const struct {
        int templateIndex;
        long long delay;
    } starts[] = {{19, 0}, {19, 9}, {10, 0}, {7, 72}, {13, 100}, {17, 120}, {21, 80}};
    for (const auto& s : starts) {
        const PlayResult result = PlayLevel(Request(s.templateIndex, InputPolicy::Kind::Hold, s.delay));
        EXPECT_TRUE(result.won) << "template " << s.templateIndex << " delay " << s.delay;
    }
}

TEST(StartDelay, TheFirstTouchWaitsThatManyFramesAfterTheLevelShows) {
    const auto firstShot = [](long long delay) {
        PlayRequest request = Request(3, InputPolicy::Kind::Hold, delay);
        request.maxFrames = 400;
        long long frame = -1;
        request.onEvent = [&](const GameEvent& e) {
            if (e.kind == GameEvent::Kind::Shot && frame < 0) frame = e.frame;
        };
        PlayLevel(request);
        return frame;
    };
    const long long early = firstShot(0);
    ASSERT_GT(early, 0);
    EXPECT_EQ(firstShot(45), early + 45);
}

TEST(StartDelay, DrawnFromTheSeedOverZeroToTwoSeconds) {
    std::vector<long long> delays;
    for (uint64_t seed = 1; seed <= 2000; ++seed) delays.push_back(TemplateRuns::StartDelayFrames(seed, 60));
    EXPECT_EQ(*std::min_element(delays.begin(), delays.end()), 0);
    EXPECT_EQ(*std::max_element(delays.begin(), delays.end()), 120);
    EXPECT_EQ(TemplateRuns::StartDelayFrames(7, 60), delays[6]) << "the same seed, the same delay";
    // Uniform enough that the first and last half second are both played.
    const auto early = std::count_if(delays.begin(), delays.end(), [](long long d) { return d < 30; });
    const auto late = std::count_if(delays.begin(), delays.end(), [](long long d) { return d > 90; });
    EXPECT_GT(early, 350);
    EXPECT_GT(late, 350);
}
