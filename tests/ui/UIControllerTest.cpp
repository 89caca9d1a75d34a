#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cocktail/CoctailController.h"
#include "core/GameController.h"
#include "core/settings/GameSettings.h"
#include "core/settings/LevelsSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/headless/InputScript.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "support/EngineFixture.h"
#include "ui/FeedbackText.h"
#include "ui/FruitIcon.h"
#include "ui/GameHud.h"
#include "ui/UICurrencyNode.h"
#include "ui/UIController.h"

namespace {

using Kind = HeadlessAdsKit::Call::Kind;

// The HUD over three ball kinds in a headless engine whose scene 1 (the
// game scene) is an empty stand-in, so reloads can be seen.
struct UIControllerTest : ::testing::Test {
    EngineFixture f;
    HeadlessAdsKit* kit = nullptr;
    LevelsSettings levels;
    UIController* ui = nullptr;
    int gameSceneLoads = 0;

    void SetUp() override {
        GameSettings::ResetToDefaults();
        kit = &AdsKit::Install<HeadlessAdsKit>();
        f.engine.scenes().Register(kGameSceneIndex, "game", [this](Scene&) { ++gameSceneLoads; });
        for (const char* icon : {"icon/fruit/apple", "icon/fruit/lemon", "icon/primitive/cube"}) {
            GameBallSetting kind;
            kind.ballUI = FruitIcon::Make(icon);
            levels.balls.push_back(kind);
        }
    }
    void TearDown() override {
        GameSettings::ResetToDefaults();
        LevelObjectHooks::Clear();
    }
    void MakeHud() {
        ui = GameHud::ControllerOf(f.scene().Instantiate(GameHud::Make(&levels)));
        ASSERT_NE(ui, nullptr);
    }
    // A game controller that plays no level: the level choice only.
    GameController& MakeGameController() {
        GameController& gc = f.scene().CreateNode("game").AddComponent<GameController>();
        gc.SetEnabled(false);
        return gc;
    }
    float FillWidth() { return ui->progressFillImg->node().GetComponent<UIRect>()->Size().x; }
    int Count(Kind kind) { return kit->CountOf(kind); }
    const HeadlessAdsKit::Call* Last(Kind kind) {
        const HeadlessAdsKit::Call* found = nullptr;
        for (const auto& c : kit->calls())
            if (c.kind == kind) found = &c;
        return found;
    }
};

TEST_F(UIControllerTest, OneHiddenIconPerBallKindIsMadeAndTakenBack) {
    MakeHud();
    ASSERT_EQ(ui->uiFruits.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(ui->GetFruit(int(i))->parent(), &ui->node());
        EXPECT_FALSE(ui->GetFruit(int(i))->activeSelf());
        EXPECT_EQ(ui->GetFruit(int(i))->GetComponent<UIImage>()->sprite, i == 2 ? "icon/primitive/cube" : i == 0 ? "icon/fruit/apple" : "icon/fruit/lemon");
    }
    // Another screen borrows an icon: moves it, shows it, animates it.
    Node& elsewhere = f.scene().CreateNode("slot", &ui->mainMenuNode->node());
    Node& icon = *ui->GetFruit(1);
    icon.SetParent(&elsewhere, false);
    icon.SetActive(true);
    icon.localScale = Vec3(3, 3, 3);
    Tweens::Scale(icon, 5.0f, 1);
    ui->ResetAllFruits();
    EXPECT_EQ(icon.parent(), &ui->node());
    EXPECT_FALSE(icon.activeSelf());
    EXPECT_EQ(icon.localScale, ui->uiFruitsSc[1]);
    EXPECT_FALSE(Tweens::IsTweening(icon));
}

TEST_F(UIControllerTest, TheHudShowsLevelProgressHintAndPraise) {
    Prefs::SetInt("levelCounter", 4);
    MakeHud();
    f.Frames(1);
    ASSERT_NE(Last(Kind::TrackLevelStarted), nullptr);
    EXPECT_EQ(Last(Kind::TrackLevelStarted)->level, 4);

    ui->SetLevel(5);
    EXPECT_EQ(ui->levelText->text, "LEVEL 5");
    EXPECT_EQ(ui->levelMenuText->text, "LEVEL 5");

    // The hint follows the control variant each time it is shown.
    ui->EnableTutorial(true);
    EXPECT_TRUE(ui->tutorial->node().activeSelf());
    EXPECT_EQ(ui->tutorialText->text, "HOLD TO JUMP");
    ui->EnableTutorial(false);
    EXPECT_FALSE(ui->tutorial->node().activeSelf());
    GameSettings::tapToShoot = true;
    ui->EnableTutorial(true);
    EXPECT_EQ(ui->tutorialText->text, "TAP TO JUMP");

    // The bar closes 5 % of the gap per frame: 95 % of the way after 60 frames.
    EXPECT_FLOAT_EQ(FillWidth(), 18);
    ui->SetProgress(1);
    for (int i = 0; i < 60; ++i) ui->UPD(1.0f / 60);
    EXPECT_NEAR(FillWidth(), 18 + 542 * (1 - std::pow(0.95f, 60.0f)), 0.05f);
    EXPECT_NEAR(FillWidth(), 535, 1);

    // Praise is one of the fourteen words (after the label's first two seconds).
    f.Frames(125);
    ui->SetFeedbackLabel();
    const std::string shown = ui->feedbackText->texts[0]->text;
    EXPECT_NE(std::find(ui->uiscoreWords.begin(), ui->uiscoreWords.end(), shown), ui->uiscoreWords.end()) << shown;
    EXPECT_EQ(ui->uiscoreWords.size(), 14u);
    EXPECT_EQ(ui->uiscoreWords.front(), "SUCH WOW!");
    EXPECT_EQ(ui->uiscoreWords.back(), "AWESOME!");
}

TEST_F(UIControllerTest, TouchingTheMenuStartsPlayAndAsksForARatingAfterTheFirstLevel) {
    for (int counter : {0, 1}) {
        Prefs::SetInt("levelCounter", counter);
        MakeHud();
        kit->ClearCalls();
        f.Frames(1);
        EXPECT_TRUE(ui->mainMenuNode->node().activeSelf());
        EXPECT_FALSE(ui->gameNode->node().activeSelf());
        InputScript touch;
        const long long next = f.engine.clock().frameCount() + 1;
        touch.Press(next, {200, 300});
        f.driver.SetScript(&touch);
        f.Frames(1);
        f.driver.SetScript(nullptr);
        // The press itself starts play; no release is needed.
        EXPECT_FALSE(ui->mainMenuNode->node().activeSelf());
        EXPECT_TRUE(ui->gameNode->node().activeSelf());
        EXPECT_TRUE(ui->levelText->node().activeSelf());
        EXPECT_TRUE(ui->tutorial->node().activeSelf());
        EXPECT_EQ(Count(Kind::ShowRateApp), counter) << counter;
        f.scene().Destroy(&ui->node().parent()->GetComponent<UIRect>()->node());
        f.Frames(1);
    }
}

TEST_F(UIControllerTest, GemsCollectedInFlightAreStoredAtOnce) {
    Prefs::SetInt("kCurCoins", 40);
    MakeHud();
    f.Frames(1);
    EXPECT_EQ(ui->currencyNode->currencyCountText->text, "40");
    int changes = 0;
    const auto sub = UICurrencyNode::UICurrencyChanged.Subscribe([&] { ++changes; });
    ui->AddGems(1);
    LevelObjectHooks::AddGems(1);  // how a gem reaches it
    UICurrencyNode::UICurrencyChanged.Unsubscribe(sub);
    EXPECT_EQ(Prefs::GetInt("kCurCoins"), 42);
    EXPECT_EQ(f.engine.prefs().GetInt("kCurCoins", 0), 42);
    EXPECT_EQ(ui->currencyNode->currencyCountText->text, "42");
    EXPECT_EQ(changes, 2);
}

TEST_F(UIControllerTest, AWonLevelAdvancesTheLevelAtOnceStoresTheFruitsAndReloads) {
    CoctailSettings catalogue;
    catalogue.coctails.push_back({{}, "0,1"});
    CoctailController& cc = f.scene().CreateNode("coctail").AddComponent<CoctailController>();
    cc.coctailSettings = &catalogue;
    GameController& gc = MakeGameController();
    MakeHud();
    f.Frames(1);
    cc.InitCoctailController(0);
    cc.SettleAmount({3, 2});

    struct Case {
        int levelN, levelCounter;
    } cases[] = {{3, 3}, {9, 12}, {10, 15}, {17, 40}};
    for (const Case& c : cases) {
        Prefs::SetInt("levelN", c.levelN);
        Prefs::SetInt("levelCounter", c.levelCounter);
        kit->ClearCalls();
        const int loads = gameSceneLoads;
        ui->EndLevel();
        // Reported with the template index and the fruits still missing from the cocktail.
        ASSERT_NE(Last(Kind::TrackLevelCompleted), nullptr);
        EXPECT_EQ(Last(Kind::TrackLevelCompleted)->level, c.levelN);
        EXPECT_EQ(Last(Kind::TrackLevelCompleted)->score, cc.GetFruitsPerCoctail() - gc.GetBallsAmount());
        // The level preferences advance before anything else happens.
        const int next = Prefs::GetInt("levelN");
        if (c.levelN < 10) EXPECT_EQ(next, c.levelN + 1);
        else EXPECT_TRUE(next >= 10 && next <= 21) << next;
        EXPECT_EQ(Prefs::GetInt("levelCounter"), c.levelCounter + 1);
        EXPECT_EQ(GameSettings::GetCoctailProgress(0, 0), 3);
        EXPECT_EQ(GameSettings::GetCoctailProgress(0, 1), 2);
        EXPECT_TRUE(ui->levelGameOverText->node().activeInHierarchy());
        EXPECT_FALSE(ui->levelFailed->node().activeInHierarchy());
        EXPECT_FALSE(ui->gameNode->node().activeSelf());
        EXPECT_FALSE(RenderSettings::Current().fog);
        // The result stays two seconds, then the interstitial and the game scene.
        f.Frames(119);
        EXPECT_EQ(Count(Kind::ShowInterstitial), 0);
        EXPECT_EQ(gameSceneLoads, loads);
        if (&c != &cases[3]) {
            // Run the next case in this scene: stop the pending reload.
            ui->StopAllRoutines();
            continue;
        }
        f.Frames(2);
        ASSERT_EQ(Count(Kind::ShowInterstitial), 1);
        EXPECT_EQ(Last(Kind::ShowInterstitial)->place, "ad_interstitial_round");
        EXPECT_EQ(gameSceneLoads, loads + 1);
        EXPECT_EQ(f.engine.scene().buildIndex(), kGameSceneIndex);
    }
}

TEST_F(UIControllerTest, ALostLevelKeepsTheLevelAndTheProgressAndReplaysIt) {
    CoctailSettings catalogue;
    catalogue.coctails.push_back({{}, "0,1"});
    CoctailController& cc = f.scene().CreateNode("coctail").AddComponent<CoctailController>();
    cc.coctailSettings = &catalogue;
    MakeGameController();
    MakeHud();
    f.Frames(1);
    cc.InitCoctailController(0);
    GameSettings::SetCoctailProgress(0, 1, 4);
    Prefs::SetInt("levelN", 6);
    Prefs::SetInt("levelCounter", 6);
    Prefs::SetInt("kCurCoins", 12);
    kit->ClearCalls();

    cc.SettleZeroAmount();
    ui->FailedLevel();
    ASSERT_NE(Last(Kind::TrackLevelFailed), nullptr);
    EXPECT_EQ(Last(Kind::TrackLevelFailed)->level, 6);
    EXPECT_EQ(Last(Kind::TrackLevelFailed)->score, 0);
    EXPECT_TRUE(ui->levelFailed->node().activeInHierarchy());
    EXPECT_FALSE(ui->levelGameOverText->node().activeInHierarchy());
    EXPECT_FALSE(ui->feedbackText->node().activeSelf());
    EXPECT_TRUE(ui->gameOverBG->node().activeSelf());
    EXPECT_FLOAT_EQ(ui->gameOverBG->alpha(), 0);  // fades in over 2 s

    f.Frames(121);
    EXPECT_EQ(Count(Kind::ShowInterstitial), 1);
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(Prefs::GetInt("levelN"), 6);
    EXPECT_EQ(Prefs::GetInt("levelCounter"), 6);
    EXPECT_EQ(GameSettings::GetCoctailProgress(0, 1), 4);
    EXPECT_EQ(Prefs::GetInt("kCurCoins"), 12);
}

}  // namespace
