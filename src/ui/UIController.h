#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cocktail/CoctailSnapshot.h"
#include "common/Vec2.h"
#include "common/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

class FeedbackText;
class GameOverNode;
class Node;
class ParticleSystem;
class UIButton;
class UICurrencyAdder;
class UICurrencyNode;
class UIGraphic;
class UIImage;
class UIPanel;
class UIRect;
class UIText;
struct LevelsSettings;

// The player-facing screens of a level: the main menu with its full-screen
// play control, the HUD (level label, course progress bar, tutorial hint,
// praise label, gem counter), the end-of-level screens and the fruit icons
// that other screens borrow. The game controller advances it every frame
// and hands over to it when a level ends; from there it runs the level's
// end up to the reload of the game scene.
//
// A won level shows the blend screen: the fruits pour into the blender and
// the bars fill, then the claim button pays the level's gems, or, when the
// level finished the cocktail, "BLEND" blends it and SELL pays the
// cocktail's gems. A lost level shows the failed panel, whose retry button
// replays it.
class UIController : public Component {
public:
    enum class GameCurrency : uint8_t { Diamon = 0, Coin = 1 };

    static inline thread_local UIController* instance = nullptr;

    // Authored references (the HUD's builder wires them).
    UIRect* mainMenuNode = nullptr;    // hidden when play starts
    UIGraphic* playControl = nullptr;  // the full-screen play control's hit area
    UICurrencyNode* currencyNode = nullptr;
    const LevelsSettings* levelsSettings = nullptr;  // each ball kind's icon template
    GameOverNode* gameOverNode = nullptr;            // blend screen
    UIPanel* gameNode = nullptr;                     // in-game HUD
    UIPanel* mainmenuNode = nullptr;                 // menu overlay faded for the customise screen
    UIRect* tutorial = nullptr;
    UIText* tutorialText = nullptr;
    std::vector<std::string> uiscoreWords;  // the praise texts, set when created
    GameCurrency gameCurrency = GameCurrency::Diamon;
    Template animationComingSoon;  // the coming-soon pop-up
    Node* missionsBtn = nullptr;   // the pop-up appears next to it
    Vec3 soonShift;
    UIImage* progressFillImg = nullptr;
    Vec2 progressFillSize{18, 560};  // fill width when empty (x) and when full (y)
    float curProgressFillAmmount = 0;  // shown, 0..1
    float progressFillAmmount = 0;     // target, 0..1
    UIText* levelText = nullptr;       // HUD level label
    UIText* levelMenuText = nullptr;   // main menu level label
    FeedbackText* feedbackText = nullptr;
    UIButton* claimButton = nullptr;  // "CLAIM", or "BLEND" for a finished cocktail
    UIButton* sellButton = nullptr;
    UIRect* gemsCounter = nullptr;  // the reward badge
    UIText* gemsText = nullptr;
    UIText* claimButtonText = nullptr;
    UIImage* coctailRays = nullptr;
    UIImage* gameOverBG = nullptr;  // its authored alpha is the faded-in target
    UIText* levelGameOverText = nullptr;
    UIRect* levelFailed = nullptr;
    UIButton* retryButton = nullptr;  // on the failed panel
    ParticleSystem* winParts = nullptr;
    int gemsRewarded = 0;  // what the pending claim pays
    std::vector<Node*> uiFruits;  // one icon per ball kind
    std::vector<Vec3> uiFruitsSc;
    Node* gemsNode = nullptr;  // the reward group, hidden after the claim
    UICurrencyAdder* currencyAdder = nullptr;
    UIRect* gemsPointFinal = nullptr;  // where the claimed gems fly from

    // Hooks to screens of their own (wired by the scene; unset, nothing
    // happens): the camera's slow menu spin, the customise screen's selected
    // cocktail skin (its prefsIndex), the showcase.
    std::function<void(bool rotating)> setMenuRotating;
    std::function<int()> currentCoctailSkin;
    std::function<void(int coctail)> switchShowcase;
    std::function<void()> hideShowcase;
    // Opens the customise screen (and its showcase); unset, the customise
    // button shows the coming-soon pop-up.
    std::function<void()> openCustomize;
    // Told the number of levels won after each win (the chest room opens
    // every few of them).
    std::function<void(int levelsWon)> levelWon;

    // Registers instance (if none), credits a reward that the last claim
    // never took, creates the fruit icons and lets gems collected in flight
    // reach AddGems.
    void Awake() override;
    // Reports the level start.
    void Start() override;
    void OnDestroy() override;

    void CreateFruits();
    Node* GetFruit(int i) const { return uiFruits[size_t(i)]; }
    void ResetAllFruits();

    // The play control: hides the menu, shows the HUD and starts play.
    // Ignored while the scene's game controller has not started.
    void GameStarts();
    // The play control takes touches only once the game controller (if the
    // scene has one) has started; each of the two calls this from its Start.
    void RefreshPlayControl();
    void EnableTutorial(bool active);
    // Eases the progress bar 5 % of the way per frame (not scaled by delta),
    // then advances the blend screen.
    void UPD(float delta);
    void SetProgress(float progressFillAmmount);
    void SetLevel(int level);
    void SetFeedbackLabel();
    // The menu fades out while the customise screen is open.
    void CustomizeAppear(bool appear);
    // Brews the cocktail of the selected skin of the first category.
    void CoctailChange(int n);
    void ComingSoonUpdate();
    // The menu's customise button: fades the menu and opens the screen.
    void CustomizePressed();

    // Level won: reports it, stores the level's fruits and its reward as
    // pending, advances the level preferences and starts the end screen.
    void EndLevel();
    // Level lost: shows the failed screen and reports it; the level
    // preferences stay, so the reload replays the level.
    void FailedLevel();
    void SetBGFade();
    // The claim button: blends a finished cocktail, otherwise pays out.
    void Claim();
    // The sell button: pays out the cocktail's gems.
    void Sell();
    // The retry button: the first tap replays the level, later ones do nothing.
    void Retry();
    // Interstitial, then the game scene again.
    void LevelRestart();
    // Credits gems collected in flight, at once and persistently.
    void AddGems(int n);

    // Whether the level just won finished the cocktail.
    bool coctailFinished() const { return coctailFinished_; }

private:
    Routine EndRoutine();
    Routine SellRoutine();
    Routine ClaimRoutine();
    void ShowBadge();
    void PopIn(UIButton& button);

    float bgAlpha_ = 1;
    CoctailSnapshot before_, after_;  // the cocktail's progress either side of the level
    bool coctailFinished_ = false;
};
