#include "ui/UIController.h"

#include "cocktail/CoctailController.h"
#include "core/GameController.h"
#include "core/settings/GameSettings.h"
#include "core/settings/KitWrapper.h"
#include "core/settings/LevelsSettings.h"
#include "core/settings/PrefKeys.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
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
#include "ui/FeedbackText.h"
#include "ui/UICurrencyNode.h"

namespace {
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
    if (gameOverBG) bgAlpha_ = gameOverBG->alpha();
    LevelObjectHooks::addGems = [](int n) {
        if (instance) instance->AddGems(n);
    };
    CreateFruits();
}

void UIController::Start() {
    RefreshPlayControl();
    KitWrapper::TrackLevelStarted(Prefs::GetInt(PrefKeys::levelCounter, 0));
}

void UIController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// ---- Fruit icons -------------------------------------------------------------

void UIController::CreateFruits() {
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
        Tweens::Kill(icon);
        icon.SetParent(&node(), true);
        icon.SetActive(false);
        icon.localScale = uiFruitsSc[i];
    }
}

// ---- HUD ---------------------------------------------------------------------

namespace {
bool GameReady() { return !GameController::instance || GameController::instance->ready(); }
}  // namespace

void UIController::RefreshPlayControl() {
    if (playControl) playControl->raycastTarget = GameReady();
}

void UIController::GameStarts() {
    if (!GameReady()) return;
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

void UIController::UPD(float /*delta*/) {
    curProgressFillAmmount += (progressFillAmmount - curProgressFillAmmount) * 0.05f;
    if (progressFillImg)
        if (UIRect* rect = progressFillImg->node().GetComponent<UIRect>()) {
            const float width = progressFillSize.x + (progressFillSize.y - progressFillSize.x) * curProgressFillAmmount;
            rect->SetSize({width, 18});
        }
}

void UIController::SetProgress(float p) { progressFillAmmount = p; }

void UIController::SetLevel(int level) {
    const std::string label = "LEVEL " + std::to_string(level);
    if (levelText) levelText->text = label;
    if (levelMenuText) levelMenuText->text = label;
}

void UIController::SetFeedbackLabel() {
    const int index = Random::Range(0, 14);
    if (feedbackText) feedbackText->PutText(uiscoreWords[size_t(index)]);
}

// ---- End of the level ------------------------------------------------------------

void UIController::EndLevel() {
    GameController& game = *GameController::instance;
    // 1. The report, with the fruits the cocktail needs minus those that survived.
    const int score = (CoctailController::instance ? CoctailController::instance->GetFruitsPerCoctail() : 0) -
                      game.GetBallsAmount();
    KitWrapper::TrackLevelCompleted(game.GetLevelPrefabN(), score);
    // 2.
    StartRoutine(EndRoutine());
    // 3. The level preferences advance now, before anything is claimed.
    game.NextLevelPrefab();
    game.IncreaseLevelCounter();
}

Routine UIController::EndRoutine() {
    SetBGFade();
    RenderSettings::Current().fog = false;
    SetShown(gameNode, false);
    SetShown(levelText, true);
    ResetAllFruits();
    SetShown(gameOverNode, true);
    SetShown(levelGameOverText, true);
    SetShown(levelFailed, false);
    // This level's fruits become stored cocktail progress.
    if (CoctailController::instance) CoctailController::instance->AddAmount();
    co_await WaitSeconds{resultSeconds};
    LevelRestart();
}

void UIController::FailedLevel() {
    SetBGFade();
    SetShown(gameNode, false);
    if (feedbackText) SetShown(feedbackText, false);
    ResetAllFruits();
    SetShown(gameOverNode, true);
    SetShown(levelGameOverText, false);
    SetShown(levelFailed, true);
    KitWrapper::TrackLevelFailed(Prefs::GetInt(PrefKeys::levelN, 0), 0);
    StartRoutine(FailedRoutine());
}

Routine UIController::FailedRoutine() {
    co_await WaitSeconds{resultSeconds};
    LevelRestart();
}

void UIController::SetBGFade() {
    if (!gameOverBG) return;
    gameOverBG->node().SetActive(true);
    gameOverBG->SetAlpha(0);
    UiTweens::Fade(*gameOverBG, bgAlpha_, 2);
}

void UIController::LevelRestart() {
    KitWrapper::ShowInterstitial("ad_interstitial_round");
    Engine::Current().scenes().LoadSceneAsync(kGameSceneIndex);
}

void UIController::AddGems(int n) {
    if (currencyNode) currencyNode->AddCurrencyInstant(n);
}
