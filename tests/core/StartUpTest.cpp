// The splash's start-up sequence and its time-out, and the two components
// that start scene loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/GameContent.h"
#include "core/GameScene.h"
#include "core/GameStart.h"
#include "core/LevelReseter.h"
#include "core/SceneLoader.h"
#include "core/SplashScene.h"
#include "core/settings/PrefKeys.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/ui/UIImage.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The splash at index 0 over a headless engine; the game scene is an empty
// stand-in that records when it was built.
struct Splash : ::testing::Test {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<HeadlessDriver> driver;
    GameContent content;  // no fruits: the logo falls back to a disc
    HeadlessAdsKit* kit = nullptr;
    long long gameBuiltAt = -1;

    void SetUp() override {
        EngineConfig config;
        config.seed = 1;
        engine = std::make_unique<Engine>(std::move(config));
        driver = std::make_unique<HeadlessDriver>(*engine);
        kit = &AdsKit::Install<HeadlessAdsKit>();
        engine->scenes().Register(kSplashSceneIndex, "Splash", [this](Scene& s) { BuildSplashScene(s, content); });
        engine->scenes().Register(kGameSceneIndex, "Game",
                                  [this](Scene&) { gameBuiltAt = engine->clock().frameCount(); });
    }
    void TearDown() override {
        driver.reset();
        engine.reset();
    }

    void Start() { engine->scenes().LoadSceneNow(kSplashSceneIndex); }
    // Between the splash's unload and the game's build no scene is active.
    GameStart* Startup() const {
        Scene* scene = engine->scenes().ActiveScene();
        if (!scene) return nullptr;
        for (Node* n : scene->RootNodes())
            if (auto* g = n->GetComponent<GameStart>()) return g;
        return nullptr;
    }
    bool InGame() const { return gameBuiltAt >= 0; }
    // The events the game reported to the kit beyond the level reports.
    std::vector<std::string> Reported() const {
        std::vector<std::string> events;
        for (const HeadlessAdsKit::Call& c : kit->calls())
            if (c.kind == HeadlessAdsKit::Call::Kind::TrackEvent) events.push_back(c.place);
        return events;
    }
    // Runs until the game scene is up; the seconds that took, and the most the
    // bar showed on the way.
    double RunToGame(float& mostShown, long long limit = 60 * 20) {
        mostShown = 0;
        for (long long f = 0; f < limit; ++f) {
            if (GameStart* g = Startup()) mostShown = std::max(mostShown, g->progressBar->fillAmount);
            driver->Step();
            if (InGame()) return double(gameBuiltAt) * kFrame;
        }
        return -1;
    }
};

TEST_F(Splash, ReadyKitGivesLogoFadeBarAtSixTenthsThenTheGameAfterThreeSeconds) {
    Start();
    GameStart* start = Startup();
    ASSERT_NE(start, nullptr);
    EXPECT_FLOAT_EQ(start->progressBar->fillAmount, 0);
    UIImage* logo = start->splashScreenLogo;

    driver->Run(60 * 2 + 30);  // the logo's hold is over and its fade half done
    EXPECT_GT(logo->alpha(), 0.0f);
    EXPECT_LT(logo->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(start->progressBar->fillAmount, 0) << "the bar waits for the fade";

    float mostShown = 0;
    const double at = RunToGame(mostShown);
    ASSERT_GT(at, 0) << "the game scene never loaded";
    // One frame for the kit's flag, then 2 + 0.5 + 0.5 s.
    EXPECT_NEAR(at, 3.0, 3 * kFrame);
    EXPECT_FLOAT_EQ(mostShown, GameStart::kProgressShown) << "the bar shows 0.6 and never more";
    EXPECT_TRUE(Reported().empty());
}

TEST_F(Splash, KitThatNeverStartsIsGivenUpAfterFiveSecondsAndReported) {
    kit->SetInitialized(false);
    Start();
    driver->Run(60 * 5 - 2);
    EXPECT_FALSE(Startup()->kitTimedOut) << "still waiting just before the time-out";
    EXPECT_FLOAT_EQ(Startup()->splashScreenLogo->alpha(), 1);

    float mostShown = 0;
    const double at = RunToGame(mostShown);
    ASSERT_GT(at, 0) << "the splash waited for ever";
    EXPECT_NEAR(at, 5.0 + 3.0, 3 * kFrame);
    EXPECT_EQ(Reported(), std::vector<std::string>{GameStart::kKitTimeoutEvent});
    EXPECT_LE(mostShown, GameStart::kProgressShown);
}

TEST_F(Splash, KitThatStartsLateIsWaitedForWithoutAReport) {
    kit->SetInitialized(false);
    Start();
    driver->Run(60);
    kit->SetInitialized(true);
    float mostShown = 0;
    const double at = RunToGame(mostShown);
    EXPECT_NEAR(at, 1.0 + 3.0, 3 * kFrame);
    EXPECT_TRUE(Reported().empty());
}

// SceneLoader and LevelReseter over an engine whose scenes are stand-ins.
struct Loaders : ::testing::Test {
    Engine engine{[] {
        EngineConfig c;
        c.seed = 7;
        return c;
    }()};
    HeadlessDriver driver{engine};

    void Register(int index) { engine.scenes().Register(index, "scene" + std::to_string(index), [](Scene&) {}); }
    // Builds scene 0 holding `make`'s component and runs a few frames; the
    // build index then active.
    int LoadedBy(std::function<void(Node&)> make) {
        engine.scenes().Register(0, "start", [make](Scene& s) { make(s.CreateNode("loader")); });
        engine.scenes().LoadSceneNow(0);
        driver.Run(3);
        return engine.scene().buildIndex();
    }
};

TEST_F(Loaders, SceneLoaderDrawsOnlyRegisteredScenes) {
    struct Case {
        std::vector<int> registered;
        std::vector<int> drawn;  // every index drawn over many draws
    };
    const std::vector<Case> cases = {
        {{1}, {1}},        // the game scene alone: always it
        {{1, 3}, {1, 3}},  // 2 is missing: never drawn
        {{1, 2, 3}, {1, 2, 3}},
        {{}, {-1}},        // nothing to load
    };
    for (const Case& c : cases) {
        SceneManager scenes(engine);
        for (int i : c.registered) scenes.Register(i, "s", [](Scene&) {});
        std::set<int> seen;
        for (int draw = 0; draw < 200; ++draw) seen.insert(SceneLoader::Draw(scenes, {1, 2, 3}));
        EXPECT_EQ(seen, std::set<int>(c.drawn.begin(), c.drawn.end())) << c.registered.size() << " registered";
    }
}

TEST_F(Loaders, SceneLoaderLoadsADrawnSceneOrNothing) {
    Register(1);
    EXPECT_EQ(LoadedBy([](Node& n) { n.AddComponent<SceneLoader>(); }), 1);
    EXPECT_EQ(LoadedBy([](Node& n) { n.AddComponent<SceneLoader>().sceneIndices = {2, 3}; }), 0)
        << "no candidate exists: the scene stays";
}

TEST_F(Loaders, LevelReseterWritesKgclZeroAndLoadsTheGameScene) {
    Register(kGameSceneIndex);
    Prefs::SetInt(PrefKeys::kgcl, 5);
    EXPECT_EQ(LoadedBy([](Node& n) { n.AddComponent<LevelReseter>(); }), kGameSceneIndex);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kgcl, -1), 0);
}

}  // namespace
