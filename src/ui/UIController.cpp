/*
 * Drives the interface from the menu to the end screen by switching nodes and starting tweens and
 * routines. A won level enters at EndLevel, which stores the fruits, the reward and the level's
 * advance, and leaves the show to EndRoutine. Claim then leads to ClaimRoutine, by way of
 * SellRoutine and Sell when a cocktail was finished, and that ends in a scene reload. A lost level
 * goes through FailedLevel and Retry instead. gemsRewarded and coctailFinished_, both settled in
 * EndLevel, decide which path the routines take.
 */
#include "ui/UIController.h"

#include <algorithm>

#include "cocktail/CoctailController.h"
#include "cocktail/GameOverNode.h"
#include "core/GameController.h"
#include "core/settings/GameSettings.h"
#include "core/settings/KitWrapper.h"
#include "core/settings/LevelsSettings.h"
#include "core/settings/PrefKeys.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiTweens.h"
#include "ui/CurrencyBalance.h"
#include "ui/FeedbackText.h"
#include "ui/HandHint.h"
#include "ui/HazardWarning.h"
#include "ui/PendingReward.h"
#include "ui/PressAgain.h"
#include "ui/UIButton.h"
#include "ui/UICurrencyAdder.h"
#include "ui/UICurrencyNode.h"

namespace {
// For authored references that may be unset: null is skipped.
void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
template <class C>
void SetShown(C* component, bool shown) {
    if (component) component->node().SetActive(shown);
}
}  // namespace

void UIController::Awake() {
    if (!instance) instance = this;
    uiscoreWords = {"SUCH WOW!",  "AMAZING!", "EXCELLENT!",   "DAAAAAMN!!", "OMG!",       "INCREDIBLE!", "NOICE!",
                    "WONDERFUL!", "BUT HOW?!", "UNSTOPPABLE!", "FANTASTIC!", "SIC!", "GODLIKE!",    "AWESOME!"};
    // The authored opacity, noted here because SetBGFade sets the background to 0 and fades it
    // back up to this value.
    if (gameOverBG) bgAlpha_ = gameOverBG->alpha();
    // A level won in an earlier run whose reward was never claimed (the
    // player quit or the app was killed on its end screen) pays now.
    PendingReward::CreditLeftOver();
    // Captures nothing and looks the controller up at call time, so a call after this controller
    // is destroyed does not reach a dead object.
    LevelObjectHooks::addGems = [](int n) {
        if (instance) instance->AddGems(n);
    };
    CreateFruits();
}

namespace {
// The values are positional and must keep the order of Play's fields: started, over, pressed,
// tile, ballsLeft. Without a game the defaults report a play that has not started, and the
// reminder then does nothing.
PressAgain::Play ReadPlay() {
    const GameController* game = GameController::instance;
    if (!game) return {};
    return {game->gameStarted, game->gameState == GameController::GameState::GameOver, game->pressed,
            game->curGameTileIndex, game->GetBallsAmount()};
}
}  // namespace

void UIController::Start() {
    RefreshPlayControl();
    KitWrapper::TrackLevelStarted(Prefs::GetInt(PrefKeys::levelCounter, 0));
    // The first minute's aids, once the level is built: the pressing hand by
    // the start screen's hint, the reminder that a finished tile wants a new
    // press, the warning of a hazard met for the first time.
    Node* canvas = node().parent();
    if (!canvas) return;
    HandHint::Build(*canvas);
    PressAgain::Build(*this, ReadPlay);
    HazardWarning::Build(*canvas, GameController::instance ? GameController::instance->LevelRoot() : nullptr);
}

void UIController::OnDestroy() {
    // Only the holder clears the pointer, so destroying a second controller leaves the first one
    // reachable.
    if (instance == this) instance = nullptr;
}

// ---- Fruit icons -------------------------------------------------------------

void UIController::CreateFruits() {
    // uiFruits and uiFruitsSc run parallel to the ball kinds: entry i of each belongs to balls[i].
    // The scale is noted while the icon is fresh, for ResetAllFruits to restore.
    uiFruits.clear();
    uiFruitsSc.clear();
    if (!levelsSettings) return;
    for (const GameBallSetting& kind : levelsSettings->balls) {
        Node& icon = scene().Instantiate(kind.ballUI, &node());
        uiFruits.push_back(&icon);
        uiFruitsSc.push_back(icon.localScale);
        icon.SetActive(false);
    }
}

void UIController::ResetAllFruits() {
    for (size_t i = 0; i < uiFruits.size(); ++i) {
        Node& icon = *uiFruits[i];
        // Killed first, or a tween still running would go on changing what is restored below.
        Tweens::Kill(icon);
        icon.SetParent(&node(), true);
        icon.SetActive(false);
        icon.localScale = uiFruitsSc[i];
    }
}

// ---- HUD ---------------------------------------------------------------------

namespace {
// Without a game controller there is nothing to wait for, so that counts as ready.
bool GameReady() { return !GameController::instance || GameController::instance->ready(); }
}  // namespace

// Applies the readiness of this moment only; it has to be called again when the game becomes
// ready.
void UIController::RefreshPlayControl() {
    if (playControl) playControl->raycastTarget = GameReady();
}

void UIController::GameStarts() {
    // Asked again here, because raycastTarget may reflect an earlier moment.
    if (!GameReady()) return;
    // The rating prompt waits until at least one level has been won.
    if (Prefs::GetInt(PrefKeys::levelCounter, 0) > 0) KitWrapper::ShowRateApp();
    SetShown(mainMenuNode, false);
    SetShown(gameNode, true);
    SetShown(levelText, true);
    EnableTutorial(true);
    if (GameController::instance) GameController::instance->GameStart();
}

void UIController::EnableTutorial(bool active) {
    SetShown(tutorial, active);
    if (active && tutorialText) tutorialText->text = GameSettings::tapToShoot ? "TAP TO JUMP" : "HOLD TO JUMP";
}

void UIController::UPD(float delta) {
    // Closes 5% of the remaining gap per call, whatever delta is: from 0 towards 1 it goes 0.05,
    // 0.0975, 0.1426.
    curProgressFillAmmount += (progressFillAmmount - curProgressFillAmmount) * 0.05f;
    if (progressFillImg)
        if (UIRect* rect = progressFillImg->node().GetComponent<UIRect>()) {
            // progressFillSize holds the width when empty (x) and when full (y). With 20 and 420,
            // a fill of 0.25 is 20 + 400 * 0.25 = 120 wide.
            const float width = progressFillSize.x + (progressFillSize.y - progressFillSize.x) * curProgressFillAmmount;
            rect->SetSize({width, 18});
        }
    if (gameOverNode) gameOverNode->UPD(delta);
}

void UIController::SetProgress(float p) { progressFillAmmount = p; }

void UIController::SetLevel(int level) {
    const std::string label = "LEVEL " + std::to_string(level);
    if (levelText) levelText->text = label;
    if (levelMenuText) levelMenuText->text = label;
}

void UIController::SetFeedbackLabel() {
    // The bound of 14 goes with the number of words set in Awake; change both together.
    const int index = Random::Range(0, 14);
    if (feedbackText) feedbackText->PutText(uiscoreWords[size_t(index)]);
}

void UIController::CustomizeAppear(bool appear) {
    if (setMenuRotating) setMenuRotating(!appear);
    if (!appear && hideShowcase) hideShowcase();
    if (!mainmenuNode) return;
    // Drops a fade still running from a quick open and close, so that only the latest direction
    // acts on the menu.
    Tweens::Kill(mainmenuNode->node());
    UiTweens::Fade(*mainmenuNode, appear ? 0.0f : 1.0f, 0.5f);
}

void UIController::CoctailChange(int /*n*/) {
    // The event's number is not the cocktail: the selected skin says which.
    CoctailController* cc = CoctailController::instance;
    if (!cc || !currentCoctailSkin) return;
    const int coctail = cc->GetIndex(currentCoctailSkin());
    cc->SetCoctailN(coctail);
    if (switchShowcase) switchShowcase(coctail);
}

void UIController::CustomizePressed() {
    // openCustomize is an optional hook; while it is unset the button shows the coming-soon popup
    // instead.
    if (!openCustomize) {
        ComingSoonUpdate();
        return;
    }
    CustomizeAppear(true);
    openCustomize();
}

void UIController::ComingSoonUpdate() {
    if (!animationComingSoon || !missionsBtn) return;
    Node& popup = scene().Instantiate(animationComingSoon, &node());
    popup.SetPosition(missionsBtn->Position() + soonShift);
    scene().Destroy(&popup, 3);
}

// ---- End of the level ------------------------------------------------------------

namespace {
void PopScale(Node& node, float from, float seconds) {
    node.localScale = Vec3::One() * from;
    Tweens::Scale(node, 1.0f, seconds).SetEase(Ease::OutElastic, 1, 1);
}
}  // namespace

void UIController::EndLevel() {
    // A GameController must exist here. The cocktail controller may be missing; the level then
    // adds no fruits and pays the win's gems.
    GameController& game = *GameController::instance;
    CoctailController* cc = CoctailController::instance;
    // 1. The report, with the fruits the cocktail needs minus those that survived.
    const int score = (cc ? cc->GetFruitsPerCoctail() : 0) - game.GetBallsAmount();
    // If the cocktail takes 10 fruits and 4 balls are left, the reported score is 10 - 4 = 6.
    KitWrapper::TrackLevelCompleted(game.GetLevelPrefabN(), score);
    // The level's fruits and its reward are stored in this frame, with the
    // level's advance below, so leaving the end screen at any moment loses
    // neither; the blend screen shows the progress from before the level.
    if (cc) {
        // The order matters: one snapshot on each side of AddAmount, and both before EndRoutine
        // starts, since it passes them to the end screen.
        before_ = CoctailSnapshot::Stored(*cc);
        cc->AddAmount();
        after_ = CoctailSnapshot::Stored(*cc);
        coctailFinished_ = cc->NeedNewCoctail();
    }
    // A level that finishes the cocktail pays the cocktail's gems instead of
    // the win's, never both.
    gemsRewarded = std::max(0, coctailFinished_ ? GameSettings::gemsForCoctail : GameSettings::gemsForWin);
    // The claim pays from gemsRewarded in memory; this stored copy is what a later Awake credits
    // if the claim never happens.
    PendingReward::Store({gemsRewarded, coctailFinished_});
    // 2.
    StartRoutine(EndRoutine());
    // 3. The level preferences advance now, before anything is claimed.
    game.NextLevelPrefab();
    game.IncreaseLevelCounter();
    // Called after the counter has advanced, so the hook is given the new value.
    if (levelWon) levelWon(game.GetLevelCounter());
}

Routine UIController::EndRoutine() {
    SetBGFade();
    // As long as the fade in SetBGFade, so the play interface is swapped out only when the
    // background has reached its full opacity.
    co_await WaitSeconds{2};
    RenderSettings::Current().fog = false;
    SetShown(gameNode, false);
    SetShown(levelText, true);
    ResetAllFruits();
    SetShown(levelGameOverText, true);
    SetShown(levelFailed, false);
    if (gameOverNode) gameOverNode->Show(before_, after_);
    co_await WaitSeconds{0.1f};
    if (gameOverNode) gameOverNode->ShakerInit();
    co_await WaitSeconds{0.2f};
    // No end-screen node gives 0 ingredients, which is why the loop can use gameOverNode without a
    // check.
    const int ingredients = gameOverNode ? gameOverNode->IngredientCount() : 0;
    for (int i = 0; i < ingredients; ++i) {
        gameOverNode->IncreaseFruit(i);
        // Holds this ingredient for its own time before the next one starts, so they play strictly
        // one after another.
        co_await WaitSeconds{gameOverNode->HoldSeconds(i)};
        gameOverNode->DecreaseFruit(i);
    }
    co_await WaitSeconds{0.3f};
    // Three endings: a finished cocktail offers BLEND and leaves its gems for SellRoutine to show;
    // a win without gems gets the button alone; any other win shows the badge 0.3 seconds ahead of
    // the button.
    if (coctailFinished_) {
        if (gameOverNode) gameOverNode->ScaleDownSlots();
        co_await WaitSeconds{0.4f};
        if (gameOverNode) {
            gameOverNode->HideSlots();
            gameOverNode->ScaleJuice();
        }
        // The enlarged cocktail takes the heading's place.
        SetShown(levelGameOverText, false);
        SetShown(claimButton, true);
        if (claimButtonText) claimButtonText->text = "BLEND";
        if (claimButton) {
            claimButton->autoScale = true;
            claimButton->UpdateButton();
        }
    } else if (gemsRewarded <= 0) {
        SetShown(claimButton, true);
    } else {
        ShowBadge();
        co_await WaitSeconds{0.3f};
        SetShown(claimButton, true);
    }
    // Comes after UpdateButton, which kills the tweens of the button's scale objects and resets
    // their scale; run earlier, the pop could be cut off.
    if (claimButton) PopScale(claimButton->node(), 0.8f, 1);
}

void UIController::ShowBadge() {
    SetShown(gemsNode, true);
    if (gemsCounter) {
        gemsCounter->node().SetActive(true);
        PopScale(gemsCounter->node(), 0.8f, 1);
    }
    if (gemsText) gemsText->text = "+" + std::to_string(gemsRewarded);
}

// After a finished cocktail this tap only starts the blend; the gems are paid later, through Sell.
void UIController::Claim() {
    if (coctailFinished_) StartRoutine(SellRoutine());
    else StartRoutine(ClaimRoutine());
}

void UIController::Sell() { StartRoutine(ClaimRoutine()); }

Routine UIController::SellRoutine() {
    // One blend per cocktail: a second tap must not start this again.
    if (claimButton) claimButton->interactable = false;
    if (gameOverNode) gameOverNode->JuiceTheBalls();
    if (claimButton) Tweens::Scale(claimButton->node(), 0.0f, 0.5f);
    co_await WaitSeconds{4};
    if (winParts) winParts->Play();
    co_await WaitSeconds{1};
    if (coctailRays) {
        coctailRays->node().SetActive(true);
        coctailRays->node().localScale = Vec3::One() * 0.4f;
        Tweens::Scale(coctailRays->node(), 1.0f, 1).SetEase(Ease::OutCirc);
    }
    co_await WaitSeconds{0.5f};
    // The gems are only shown here. gemsRewarded must stay untouched, because ClaimRoutine pays
    // from it.
    if (gemsRewarded > 0) {
        ShowBadge();
        co_await WaitSeconds{0.3f};
    }
    SetShown(sellButton, true);
    if (sellButton) PopScale(sellButton->node(), 0.8f, 1);
}

Routine UIController::ClaimRoutine() {
    for (UIButton* button : {claimButton, sellButton}) {
        if (!button) continue;
        button->interactable = false;
        // The completion runs long after the loop has ended, so it captures the node pointer by
        // value and not the loop variable.
        Node* n = &button->node();
        Tweens::Scale(*n, 0.6f, 0.5f).SetEase(Ease::OutElastic, 1, 1).SetDelay(0.3f).OnComplete([n] {
            n->SetActive(false);
        });
    }
    // The credit and the end of the pending reward land in one frame, so
    // the save holds exactly one of them.
    const int gems = gemsRewarded;
    // Taken over by the local copy and zeroed, so another run of this routine finds no gems to
    // pay.
    gemsRewarded = 0;
    if (gems > 0) {
        // Without an adder, or without a point to give it, the balance is credited directly, so
        // the reward is paid either way.
        if (currencyAdder && gemsPointFinal) currencyAdder->AddCurrency(gems, gemsPointFinal->node().Position());
        else CurrencyBalance::Add(gems);
    }
    // Has to happen before LevelRestart: a controller waking in the reloaded scene credits
    // whatever is still pending.
    PendingReward::Clear();
    if (gems > 0) {
        if (gemsPointFinal)
            Tweens::Scale(gemsPointFinal->node(), 0.6f, 0.5f)
                .SetEase(Ease::OutElastic, 1, 1)
                .SetDelay(0.7f)
                .OnComplete([this] { SetShown(gemsNode, false); });
        // Outlasts the tween above, which ends after 0.7 + 0.5 = 1.2 seconds, so gemsNode is
        // hidden before the reload.
        co_await WaitSeconds{2.7f};
    } else {
        co_await WaitSeconds{0.5f};
    }
    LevelRestart();
}

// Unlike a win, this writes no progress and stores no reward, and it switches the screen at once
// without waiting for the fade.
void UIController::FailedLevel() {
    SetBGFade();
    SetShown(gameNode, false);
    if (feedbackText) SetShown(feedbackText, false);
    ResetAllFruits();
    SetShown(gameOverNode, true);
    SetShown(levelGameOverText, false);
    SetShown(levelFailed, true);
    KitWrapper::TrackLevelFailed(Prefs::GetInt(PrefKeys::levelN, 0), 0);
}

void UIController::Retry() {
    // The reload waits for the frame's end: taps until then do nothing.
    if (retryButton) retryButton->interactable = false;
    LevelRestart();
}

void UIController::SetBGFade() {
    if (!gameOverBG) return;
    gameOverBG->node().SetActive(true);
    gameOverBG->SetAlpha(0);
    UiTweens::Fade(*gameOverBG, bgAlpha_, 2);
}

// Claim and retry both end here. The load is asynchronous, so the old scene is still up on return
// and its buttons must already be disabled.
void UIController::LevelRestart() {
    KitWrapper::ShowInterstitial("ad_interstitial_round");
    Engine::Current().scenes().LoadSceneAsync(kGameSceneIndex);
}

// Also reached through the addGems hook set in Awake.
void UIController::AddGems(int n) {
    // The counter credits and shows at once; without one the balance is
    // credited all the same.
    if (currencyNode) currencyNode->AddCurrencyInstant(n);
    else CurrencyBalance::Add(n);
}
