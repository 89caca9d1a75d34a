#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "common/Vec2.h"
#include "common/Vec3.h"
#include "platform/scene/Component.h"

class FeedbackText;
class Node;
class UICurrencyNode;
class UIGraphic;
class UIImage;
class UIPanel;
class UIRect;
class UIText;
struct LevelsSettings;

// The player-facing screens of a level: the main menu with its full-screen
// play control, the HUD (level label, course progress bar, tutorial hint,
// praise label, gem counter), the end-of-level result and the fruit icons
// that other screens borrow. The game controller advances it every frame
// and hands over to it when a level ends; from there it runs the level's
// end up to the reload of the game scene.
//
// Until the blend screen and its claim flow exist, a finished level shows
// its result (won or failed) for `resultSeconds` and then reloads the game
// scene, which builds the next level (or the same one after a loss) from
// the level preferences.
class UIController : public Component {
public:
    enum class GameCurrency : uint8_t { Diamon = 0, Coin = 1 };

    static inline UIController* instance = nullptr;

    // Authored references (the HUD's builder wires them).
    UIRect* mainMenuNode = nullptr;  // hidden when play starts
    UIGraphic* playControl = nullptr;  // the full-screen play control's hit area
    UICurrencyNode* currencyNode = nullptr;
    const LevelsSettings* levelsSettings = nullptr;  // each ball kind's icon template
    Node* gameOverNode = nullptr;                    // end-of-level screen
    UIPanel* gameNode = nullptr;                     // in-game HUD
    UIRect* tutorial = nullptr;
    UIText* tutorialText = nullptr;
    std::vector<std::string> uiscoreWords;  // the praise texts, set when created
    GameCurrency gameCurrency = GameCurrency::Diamon;
    UIImage* progressFillImg = nullptr;
    Vec2 progressFillSize{18, 560};  // fill width when empty (x) and when full (y)
    float curProgressFillAmmount = 0;  // shown, 0..1
    float progressFillAmmount = 0;     // target, 0..1
    UIText* levelText = nullptr;       // HUD level label
    UIText* levelMenuText = nullptr;   // main menu level label
    FeedbackText* feedbackText = nullptr;
    UIImage* gameOverBG = nullptr;  // its authored alpha is the faded-in target
    UIText* levelGameOverText = nullptr;
    UIRect* levelFailed = nullptr;
    std::vector<Node*> uiFruits;  // one icon per ball kind
    std::vector<Vec3> uiFruitsSc;
    float resultSeconds = 2;  // how long a finished level's result stays before the reload

    // Registers instance (if none), creates the fruit icons and lets gems
    // collected in flight reach AddGems.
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
    // Eases the progress bar 5 % of the way per frame (not scaled by delta).
    void UPD(float delta);
    void SetProgress(float progressFillAmmount);
    void SetLevel(int level);
    void SetFeedbackLabel();

    // Level won: reports it, shows the result and advances the level
    // preferences at once, before anything is claimed.
    void EndLevel();
    // Level lost: shows the failed screen and reports it; the level
    // preferences stay, so the reload replays the level.
    void FailedLevel();
    void SetBGFade();
    // Interstitial, then the game scene again.
    void LevelRestart();
    // Credits gems collected in flight, at once and persistently.
    void AddGems(int n);

private:
    Routine EndRoutine();
    Routine FailedRoutine();

    float bgAlpha_ = 1;
};
