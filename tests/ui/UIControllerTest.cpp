#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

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
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "support/EngineFixture.h"
#include "ui/FeedbackText.h"
#include "ui/FruitIcon.h"
#include "ui/GameHud.h"
#include "cocktail/GameOverNode.h"
#include "platform/input/InputState.h"
#include "platform/render/ParticleSystem.h"
#include "ui/UIButton.h"
#include "ui/UICurrencyAdder.h"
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
    const float full = ui->progressFillSize.y;
    EXPECT_NEAR(FillWidth(), 18 + (full - 18) * (1 - std::pow(0.95f, 60.0f)), 0.05f);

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
        touch.Press(next, {540, 1000});  // open course, clear of the menu buttons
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

// A won or lost level on a two-ingredient cocktail (kinds 0 and 1) whose
// targets are 20 each, played to its end screen from these stored and
// settled amounts.
struct EndScreenTest : UIControllerTest {
    CoctailSettings catalogue;
    CoctailController* cc = nullptr;
    GameController* gc = nullptr;

    void SetUp() override {
        UIControllerTest::SetUp();
        GameSettings::gemsForWin = 20;
        GameSettings::gemsForCoctail = 50;
        catalogue.coctails.push_back({{}, "0,1"});
        cc = &f.scene().CreateNode("coctail").AddComponent<CoctailController>();
        cc->coctailSettings = &catalogue;
        gc = &MakeGameController();
        MakeHud();
        f.Frames(1);
    }
    // Stored progress `before`, and the level's surviving fruits `gained`.
    void Level(std::vector<int> before, std::vector<int> gained, std::vector<int> targets = {20, 20}) {
        for (size_t i = 0; i < targets.size(); ++i) {
            GameSettings::SetCoctailProgress(0, int(i), before[i]);
            GameSettings::SetCoctailFull(0, int(i), targets[i]);
        }
        cc->SetCoctail(0);
        cc->SettleAmount(gained);
    }
    // Taps the button at its centre, `taps` times within one frame.
    void Tap(UIButton& button, int taps = 1) {
        const Rect2 r = button.node().GetComponent<UIRect>()->WorldRect();
        const Vec2 at = Canvas::CanvasToScreen((r.min + r.max) * 0.5f);
        for (int i = 0; i < taps; ++i) {
            f.engine.input().Queue({PointerEvent::Kind::Down, at, 0});
            f.engine.input().Queue({PointerEvent::Kind::Up, at, 0});
        }
        f.Frames(1);
    }
    // Runs frames until `done` holds; the seconds that took.
    float SecondsUntil(const std::function<bool()>& done, float limit = 20) {
        int frames = 0;
        while (!done() && frames < int(limit * 60)) {
            f.Frames(1);
            ++frames;
        }
        EXPECT_TRUE(done()) << "not within " << limit << " s";
        return float(frames) / 60;
    }
    bool Shown(UIButton* b) { return b->node().activeInHierarchy(); }
    bool Ready(UIButton* b) { return Shown(b) && b->node().localScale.x > 0.95f; }
    int Balance() { return Prefs::GetInt("kCurCoins", 0); }
};

TEST_F(EndScreenTest, AWonLevelStoresItsFruitsAndRewardAtOnceAndAdvancesTheLevel) {
    struct Case {
        int levelN, levelCounter;
    } cases[] = {{3, 3}, {9, 12}, {10, 15}, {17, 40}};
    for (const Case& c : cases) {
        Level({5, 0}, {7, 4});
        Prefs::SetInt("levelN", c.levelN);
        Prefs::SetInt("levelCounter", c.levelCounter);
        kit->ClearCalls();
        ui->EndLevel();
        // Reported with the template index and the fruits still missing from the cocktail.
        ASSERT_NE(Last(Kind::TrackLevelCompleted), nullptr);
        EXPECT_EQ(Last(Kind::TrackLevelCompleted)->level, c.levelN);
        EXPECT_EQ(Last(Kind::TrackLevelCompleted)->score, cc->GetFruitsPerCoctail() - gc->GetBallsAmount());
        // Level, fruits and the reward are stored in the same frame, before
        // anything is claimed.
        const int next = Prefs::GetInt("levelN");
        if (c.levelN < 10) EXPECT_EQ(next, c.levelN + 1);
        else EXPECT_TRUE(next >= 10 && next <= 21) << next;
        EXPECT_EQ(Prefs::GetInt("levelCounter"), c.levelCounter + 1);
        EXPECT_EQ(GameSettings::GetCoctailProgress(0, 0), 12);
        EXPECT_EQ(GameSettings::GetCoctailProgress(0, 1), 4);
        EXPECT_EQ(Prefs::GetInt("pendingGems", -1), 20);
        EXPECT_EQ(Prefs::GetInt("pendingCoctail", -1), 0);
        // The blend screen still starts from the progress before the level.
        f.Frames(2 * 60 + 2);
        EXPECT_TRUE(ui->gameOverNode->node().activeInHierarchy());
        EXPECT_TRUE(ui->levelGameOverText->node().activeInHierarchy());
        EXPECT_FALSE(ui->levelFailed->node().activeInHierarchy());
        EXPECT_FALSE(ui->gameNode->node().activeSelf());
        EXPECT_FALSE(RenderSettings::Current().fog);
        EXPECT_FLOAT_EQ(ui->gameOverNode->curProgressFillAmmount[0], 5.0f / 20);
        EXPECT_FLOAT_EQ(ui->gameOverNode->progressFillAmmount[0], 12.0f / 20);
        // Nothing reloads until the claim.
        f.Frames(20 * 60);
        EXPECT_EQ(Count(Kind::ShowInterstitial), 0);
        EXPECT_EQ(gameSceneLoads, 0);
        EXPECT_TRUE(Shown(ui->claimButton));
        // Run the next case on a fresh screen.
        ui->StopAllRoutines();
        f.scene().Destroy(&ui->node().parent()->GetComponent<UIRect>()->node());
        f.Frames(1);
        MakeHud();
        f.Frames(1);
    }
}

// Each slot holds between its pop and its settle: 0.7 s once the level has
// filled its ingredient (a target of 0 needs nothing and counts as full),
// 1.5 s while it is still short. Slot 1 pops when slot 0 settles.
TEST_F(EndScreenTest, SlotsHoldLongerWhileTheirIngredientIsShort) {
    struct Case {
        std::vector<int> before, gained, targets;
        float hold;
    } cases[] = {
        {{10, 0}, {10, 5}, {20, 20}, 0.7f},  // now full
        {{10, 0}, {9, 5}, {20, 20}, 1.5f},   // one short
        {{0, 0}, {0, 5}, {0, 20}, 0.7f},     // nothing needed
    };
    for (const Case& c : cases) {
        Level(c.before, c.gained, c.targets);
        ui->EndLevel();
        // The panel appears after 2 s, the blender 0.1 s later, the first
        // pop 0.2 s after that; each slot's bar starts to fill as its 0.4 s
        // pop ends.
        GameOverNode& blend = *ui->gameOverNode;
        const float firstFill = SecondsUntil([&] { return blend.increasingN == 0; });
        const float secondFill = firstFill + SecondsUntil([&] { return blend.increasingN == 1; });
        EXPECT_NEAR(firstFill, 2.7f, 0.07f);
        EXPECT_NEAR(secondFill - firstFill, c.hold, 0.07f) << c.before[0] + c.gained[0] << "/" << c.targets[0];
        ui->StopAllRoutines();
        f.scene().Destroy(&ui->node().parent()->GetComponent<UIRect>()->node());
        f.Frames(1);
        MakeHud();
        f.Frames(1);
    }
}

TEST_F(EndScreenTest, ClaimPaysTheWinOnceAndLoadsTheNextLevel) {
    ui->AddGems(7);  // caught in flight
    Level({0, 0}, {6, 6});
    ui->EndLevel();
    SecondsUntil([&] { return Ready(ui->claimButton); });
    EXPECT_EQ(ui->claimButtonText->text, "CLAIM");
    EXPECT_FALSE(ui->claimButton->autoScale);
    EXPECT_TRUE(ui->gemsCounter->node().activeInHierarchy());
    EXPECT_EQ(ui->gemsText->text, "+20");
    EXPECT_EQ(Balance(), 7);

    // The tap credits the win's gems and ends the pending reward in one frame.
    Tap(*ui->claimButton, 2);
    EXPECT_EQ(Balance(), 27);
    EXPECT_FALSE(Prefs::HasKey("pendingGems"));
    EXPECT_EQ(f.engine.prefs().GetInt("kCurCoins", 0), 27);
    EXPECT_FALSE(ui->claimButton->interactable);
    f.Frames(12);
    int flying = 0;
    for (Node* gem : ui->currencyAdder->currencyPool) flying += gem->activeSelf();
    EXPECT_GE(flying, 1);
    EXPECT_EQ(ui->currencyNode->currencyCountText->text, "7") << "counts up once the gems land";
    // 2.7 s later the next level loads; the counter has counted up to the
    // stored balance just before.
    f.Frames(int(2.7f * 60) - 14);
    EXPECT_EQ(gameSceneLoads, 0);
    EXPECT_EQ(ui->currencyNode->currencyCountText->text, "27");
    f.Frames(3);
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(Count(Kind::ShowInterstitial), 1);
    EXPECT_EQ(Last(Kind::ShowInterstitial)->place, "ad_interstitial_round");
    EXPECT_EQ(Balance(), 27);
}

TEST_F(EndScreenTest, WithoutAWinRewardTheClaimShowsAtOnceAndReloadsInHalfASecond) {
    GameSettings::gemsForWin = 0;
    Level({0, 0}, {6, 6});
    ui->EndLevel();
    SecondsUntil([&] { return Shown(ui->claimButton); });
    EXPECT_FALSE(ui->gemsCounter->node().activeInHierarchy());
    f.Frames(60);
    Tap(*ui->claimButton);
    f.Frames(29);
    EXPECT_EQ(gameSceneLoads, 0);
    f.Frames(3);
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(Balance(), 0);
    EXPECT_FALSE(Prefs::HasKey("pendingGems"));
}

TEST_F(EndScreenTest, AFinishedCocktailBlendsOnceThenSellPaysTheCocktailOnly) {
    Prefs::SetInt("kCurCoins", 3);
    Level({15, 18}, {20, 20});
    ui->EndLevel();
    EXPECT_EQ(Prefs::GetInt("pendingGems"), 50);
    EXPECT_EQ(Prefs::GetInt("pendingCoctail"), 1);
    SecondsUntil([&] { return Ready(ui->claimButton); });
    EXPECT_EQ(ui->claimButtonText->text, "BLEND");
    EXPECT_TRUE(ui->claimButton->autoScale);
    EXPECT_TRUE(ui->claimButton->autoScaleChecking) << "it pulses";
    EXPECT_FALSE(ui->gemsCounter->node().activeInHierarchy()) << "the badge waits for the blend";
    EXPECT_FALSE(ui->gameOverNode->fruitsNode[0].nodeTR->activeSelf()) << "the slots made way";

    // A double tap in one frame, and another tap on the shrinking button,
    // blend once: the sell button pops in once, 5.8 s after the first tap.
    Tap(*ui->claimButton, 2);
    EXPECT_FALSE(ui->claimButton->interactable);
    f.Frames(20);
    Tap(*ui->claimButton);
    // The burst 4 s after the tap, the rays a second later, SELL at 5.8 s.
    const float burstAfter = 21.0f / 60 + SecondsUntil([&] { return ui->winParts->particleCount() > 0; });
    EXPECT_NEAR(burstAfter, 4.0f, 0.07f);
    const float sellAfter = burstAfter + SecondsUntil([&] { return Shown(ui->sellButton); });
    EXPECT_NEAR(sellAfter, 5.8f, 0.07f);
    EXPECT_TRUE(ui->coctailRays->node().activeInHierarchy());
    EXPECT_EQ(ui->gemsText->text, "+50");
    f.Frames(40);
    const float settled = ui->sellButton->node().localScale.x;
    f.Frames(40);
    EXPECT_NEAR(ui->sellButton->node().localScale.x, settled, 0.05f) << "popped again";
    EXPECT_EQ(Balance(), 3);

    Tap(*ui->sellButton);
    EXPECT_EQ(Balance(), 53) << "the cocktail's gems, not the win's as well";
    f.Frames(int(2.7f * 60) + 2);
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(Balance(), 53);
}

TEST_F(EndScreenTest, ALostLevelPaysNothingAndRetryReplaysItOnce) {
    Level({0, 4}, {0, 0});
    Prefs::SetInt("levelN", 6);
    Prefs::SetInt("levelCounter", 6);
    Prefs::SetInt("kCurCoins", 12);
    kit->ClearCalls();

    cc->SettleZeroAmount();
    ui->FailedLevel();
    ASSERT_NE(Last(Kind::TrackLevelFailed), nullptr);
    EXPECT_EQ(Last(Kind::TrackLevelFailed)->level, 6);
    EXPECT_EQ(Last(Kind::TrackLevelFailed)->score, 0);
    EXPECT_TRUE(ui->levelFailed->node().activeInHierarchy());
    EXPECT_FALSE(ui->levelGameOverText->node().activeInHierarchy());
    EXPECT_FALSE(ui->feedbackText->node().activeSelf());
    EXPECT_TRUE(ui->gameOverBG->node().activeSelf());
    EXPECT_FLOAT_EQ(ui->gameOverBG->alpha(), 0);  // fades in over 2 s
    EXPECT_FALSE(Prefs::HasKey("pendingGems"));

    // Nothing happens until the retry; then a double tap replays once.
    f.Frames(10 * 60);
    EXPECT_EQ(gameSceneLoads, 0);
    Tap(*ui->retryButton, 2);
    f.Frames(1);
    EXPECT_EQ(Count(Kind::ShowInterstitial), 1);
    EXPECT_EQ(gameSceneLoads, 1);
    EXPECT_EQ(Prefs::GetInt("levelN"), 6);
    EXPECT_EQ(Prefs::GetInt("levelCounter"), 6);
    EXPECT_EQ(GameSettings::GetCoctailProgress(0, 1), 4);
    EXPECT_EQ(Prefs::GetInt("kCurCoins"), 12);
}

TEST_F(UIControllerTest, ARewardNoClaimTookIsCreditedAtTheNextStartOnce) {
    Prefs::SetInt("kCurCoins", 30);
    Prefs::SetInt("pendingGems", 50);
    Prefs::SetInt("pendingCoctail", 1);
    MakeHud();
    f.Frames(1);
    EXPECT_EQ(Prefs::GetInt("kCurCoins"), 80);
    EXPECT_EQ(ui->currencyNode->currencyCountText->text, "80");
    EXPECT_FALSE(Prefs::HasKey("pendingGems"));
    EXPECT_FALSE(Prefs::HasKey("pendingCoctail"));
    // The scene after that pays nothing more.
    f.scene().Destroy(&ui->node().parent()->GetComponent<UIRect>()->node());
    f.Frames(1);
    MakeHud();
    f.Frames(1);
    EXPECT_EQ(Prefs::GetInt("kCurCoins"), 80);
}

TEST_F(UIControllerTest, GemsCollectedWithoutACounterAreStoredAllTheSame) {
    MakeHud();
    f.Frames(1);
    ui->currencyNode = nullptr;
    ui->AddGems(1);
    EXPECT_EQ(Prefs::GetInt("kCurCoins"), 1);
}

}  // namespace
