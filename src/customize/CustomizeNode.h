#pragma once
#include <vector>

#include "common/Color.h"
#include "content/CustomizeSettings.h"
#include "customize/SkinOwnership.h"
#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class CustomizeLebel;
class CustomizeMark;
class CustomizeScrollNode;
class Node;
class RewardCurrencyBtn;
class UIImage;
class UIRect;
class UIScroll;
class UnlockRandomBtn;
struct CoctailSetting;
struct CoctailSettings;

// The customise screen: a tab per skin category, a paged scroll with a page
// per rarity, a grid of skin buttons on each page, the random unlock and
// the rewarded-video button. Activating its node opens it (the panel
// springs up); Close slides it down and deactivates it.
//
// The screen is the one place ownership and selection change (SkinOwnership
// keeps the keys). Selecting a skin raises SkinChanged with its category;
// every close raises CustomizeClosed, so whoever faded the menu for the
// screen restores it however the screen was closed.
class CustomizeNode : public Component {
public:
    static inline thread_local CustomizeNode* instance = nullptr;

    static constexpr float kAppearSeconds = 0.6f;
    static constexpr float kCloseSeconds = 0.3f;
    static constexpr float kSweepStep = 0.005f;  // seconds per locked skin of the sweep's first wait
    static constexpr int kSweepButtons = 9;

    // Authored.
    const CustomizeSettings* settings = nullptr;
    UIRect* mainRT = nullptr;       // the sliding panel
    UIImage* mainBGImg = nullptr;   // the backdrop
    std::vector<CustomizeMark*> marks;  // entry c - 1: the tab bar for c categories
    CustomizeLebel* label = nullptr;
    UIScroll* scroll = nullptr;
    std::vector<CustomizeScrollNode*> nodes;  // one per page position
    Node* touchBlockerGO = nullptr;
    UnlockRandomBtn* unlockRandomBtn = nullptr;
    RewardCurrencyBtn* rewardCurrencyBtn = nullptr;
    const CoctailSettings* coctails = nullptr;

    int currentMark = 0;  // category shown
    int currentPage = 0;  // page shown
    int pagesCount = 0;
    SkinOwnership skins;  // ownership, selections, price and reward
    Color bgColor;        // the backdrop's start: settings' colour, transparent

    Event<int> SkinChanged;  // the category whose selection changed
    Event<> CustomizeClosed;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Loads the selections and gives both buttons their tuned amounts.
    void Init();
    const CustomizeSkin* GetCurrentSkin(int type) { return skins.GetCurrentSkin(type); }
    // The first category's selected skin, or its first skin when the
    // selection names none; also before the screen has woken (the showcase
    // opens just before it).
    const CustomizeSkin* SelectedCoctailSkin();
    std::string GetSkinPrefsString(int btnIndex) const;

    void Appear();
    void Close();
    void MarkPressed(int i) { SetupScroll(i); }
    void SetupMarks();
    // Shows category i: its pages, its buttons, the page of its selection.
    void SetupScroll(int i);
    void PageChanged(int i);
    void SetupLabel();
    void UpdateBtns();
    void CheckUnlockBtn();
    void CustomizeBtnPressed(int btnIndex);
    // Spends `cost` and unlocks a random locked skin of the page shown, then
    // sweeps to it; without a locked skin or with the balance short, nothing.
    void UnlockRandom(int cost);

    // The page shown's locked skins, in button order.
    int LockedCount() const;
    // The unlock's draw for n locked skins and r in 0..n: the index of the
    // winner among them, and how many times the sweep pulses before it.
    static int UnlockWinner(int n, int r);
    static int SweepPulses(int n, int r);

private:
    const CustomizeSkins* Category() const;
    const CustomizeSkinsType* PageShown() const;
    const CoctailSetting* CoctailOf(int prefsIndex) const;
    void SelectOnPage(int btnIndex);
    void KillPanelAnimations();
    // The sweep over the page's locked buttons to the winner, already owned.
    Routine UnlockRandomRoutine(std::vector<int> lockedButtons, int index, int pulses);

    SubscriptionId btnSub_ = 0, pageSub_ = 0, unlockSub_ = 0;
};
