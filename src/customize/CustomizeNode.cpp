/*
 * Runs the skin screen from opening to closing. Settings give the categories and pages,
 * SkinOwnership gives what is owned and selected, and UpdateBtns turns both into button states.
 * currentMark and currentPage decide what the other methods act on: SetupScroll sets both, and
 * PageChanged follows the scroll. Button, page and unlock events arrive through subscriptions held
 * only while the node is enabled. A selection passes through SelectOnPage, which stores it,
 * redraws and raises SkinChanged; an unlock pays, records ownership and then sweeps to the winner
 * before selecting it.
 */
#include "customize/CustomizeNode.h"

#include <algorithm>
#include <utility>

#include "cocktail/CoctailController.h"
#include "cocktail/CoctailSettings.h"
#include "customize/CustomizeBtn.h"
#include "customize/CustomizeLebel.h"
#include "customize/CustomizeMark.h"
#include "customize/CustomizeScrollNode.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiTweens.h"
#include "ui/CurrencyBalance.h"
#include "ui/RewardCurrencyBtn.h"
#include "ui/UIScroll.h"
#include "ui/UnlockRandomBtn.h"

// [SECTION] lifecycle

void CustomizeNode::Awake() {
    // The first screen to wake keeps the slot; a later one leaves it alone, and OnDestroy clears
    // it only for its holder.
    if (!instance) instance = this;
    skins.settings = settings;
    SkinOwnership::GrantFirstSkin();
    if (!skins.initted) Init();
    bgColor = settings ? settings->bgColor : Color::White();
    bgColor.a = 0;
}

void CustomizeNode::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CustomizeNode::Init() {
    skins.Init();
    if (rewardCurrencyBtn) rewardCurrencyBtn->Init(skins.gemsRewarded);
    if (unlockRandomBtn) {
        unlockRandomBtn->hasLockedSkin = [this] { return LockedCount() > 0; };
        unlockRandomBtn->Init(skins.commonCost);
    }
}

void CustomizeNode::Start() { SetupMarks(); }

void CustomizeNode::OnEnable() {
    btnSub_ = CustomizeScrollNode::CustomizeBtnPressed.Subscribe([this](int i) { CustomizeBtnPressed(i); });
    pageSub_ = UIScroll::UIScrollPageChanged.Subscribe([this](int i) { PageChanged(i); });
    unlockSub_ = UnlockRandomBtn::UnlockRandomBtnPressed.Subscribe([this](int cost) { UnlockRandom(cost); });
    Appear();
}

void CustomizeNode::OnDisable() {
    CustomizeScrollNode::CustomizeBtnPressed.Unsubscribe(btnSub_);
    UIScroll::UIScrollPageChanged.Unsubscribe(pageSub_);
    UnlockRandomBtn::UnlockRandomBtnPressed.Unsubscribe(unlockSub_);
}

// [SECTION] opening and closing

void CustomizeNode::Appear() {
    // An unlock cut short by an earlier close left its blocker up.
    if (touchBlockerGO) touchBlockerGO->SetActive(false);
    SetupScroll(0);
    // A closing slide still running would deactivate the node when it completes, so it is stopped
    // before the panel springs up.
    KillPanelAnimations();
    if (mainRT) {
        mainRT->SetAnchorMax({1, -0.2f});
        UiTweens::AnchorMax(*mainRT, {1, 0.5f}, kAppearSeconds).SetEase(Ease::OutElastic, 1, 1);
    }
    if (mainBGImg && settings) {
        mainBGImg->color = bgColor;
        UiTweens::Fade(*mainBGImg, settings->bgColor.a, kAppearSeconds);
    }
}

// Both are killed before either starts, so a backdrop on the panel's own
// node does not stop the slide.
void CustomizeNode::KillPanelAnimations() {
    if (mainRT) Tweens::Kill(mainRT->node());
    if (mainBGImg) Tweens::Kill(mainBGImg->node());
}

void CustomizeNode::Close() {
    KillPanelAnimations();
    if (mainRT)
        UiTweens::AnchorMax(*mainRT, {1, -0.2f}, kCloseSeconds).SetEase(Ease::OutSine).OnComplete([this] {
            node().SetActive(false);
        });
    else
        node().SetActive(false);
    if (mainBGImg) UiTweens::Fade(*mainBGImg, 0, kCloseSeconds);
    // Raised as the slide begins, not when it ends, so listeners can act while the panel is still
    // moving.
    CustomizeClosed.Raise();
}

// [SECTION] tabs, pages and buttons

const CustomizeSkins* CustomizeNode::Category() const {
    if (!settings || currentMark < 0 || currentMark >= int(settings->customizeSkins.size())) return nullptr;
    return &settings->customizeSkins[size_t(currentMark)];
}

const CustomizeSkinsType* CustomizeNode::PageShown() const {
    const CustomizeSkins* c = Category();
    if (!c || currentPage < 0 || currentPage >= int(c->types.size())) return nullptr;
    return &c->types[size_t(currentPage)];
}

const CoctailSetting* CustomizeNode::CoctailOf(int prefsIndex) const {
    const int index = CoctailController::instance ? CoctailController::instance->GetIndex(prefsIndex) : prefsIndex;
    if (!coctails || index < 0 || index >= int(coctails->coctails.size())) return nullptr;
    return &coctails->coctails[size_t(index)];
}

const CustomizeSkin* CustomizeNode::SelectedCoctailSkin() {
    skins.settings = settings;
    return skins.GetCurrentSkinOrFirst(0);
}

std::string CustomizeNode::GetSkinPrefsString(int btnIndex) const {
    return skins.GetSkinPrefsString(currentMark, currentPage, btnIndex);
}

void CustomizeNode::SetupMarks() {
    if (!settings) return;
    const int categories = int(settings->customizeSkins.size());
    // The bars are authored per tab count: with 3 categories only marks[2] is active, and its
    // three captions are filled.
    for (int i = 0; i < int(marks.size()); ++i)
        if (marks[size_t(i)]) marks[size_t(i)]->node().SetActive(i == categories - 1);
    if (categories < 1 || categories > int(marks.size()) || !marks[size_t(categories - 1)]) return;
    CustomizeMark& bar = *marks[size_t(categories - 1)];
    for (int i = 0; i < categories; ++i) bar.SetMarkText(i, settings->customizeSkins[size_t(i)].name);
    bar.SetMarkActive(0, true);
}

void CustomizeNode::SetupScroll(int i) {
    const int categories = settings ? int(settings->customizeSkins.size()) : 0;
    // The inner max keeps the upper bound at 0 when there are no categories, since std::clamp
    // requires low not to exceed high.
    currentMark = std::clamp(i, 0, std::max(categories - 1, 0));
    if (categories >= 1 && categories <= int(marks.size()) && marks[size_t(categories - 1)])
        marks[size_t(categories - 1)]->SetMarkActive(currentMark, false);
    const CustomizeSkins* c = Category();
    pagesCount = c ? int(c->types.size()) : 0;
    // A category with fewer pages than the last one shown keeps no page
    // beyond its own.
    currentPage = std::clamp(currentPage, 0, std::max(pagesCount - 1, 0));
    if (scroll) scroll->SetupScroll(pagesCount);
    // UpdateBtns may move currentPage to the page of the selected skin, so it runs before the
    // scroll is positioned. The scroll's own page is then read back, and the label, which depends
    // on it, comes last.
    UpdateBtns();
    if (scroll) {
        scroll->SetPositionOnPage(currentPage);
        currentPage = scroll->currentPage;
    }
    SetupLabel();
}

void CustomizeNode::PageChanged(int i) {
    // UpdateBtns has set up the buttons of the other pages too, so a page change affects only the
    // title and the unlock button.
    currentPage = std::clamp(i, 0, std::max(pagesCount - 1, 0));
    SetupLabel();
    CheckUnlockBtn();
}

void CustomizeNode::SetupLabel() {
    const CustomizeSkinsType* page = PageShown();
    if (!label || !page || !settings) return;
    label->SetLabelText(CustomizeSkinsTypeName(page->type), settings->labelSprites[size_t(page->type)]);
}

void CustomizeNode::UpdateBtns() {
    const CustomizeSkins* c = Category();
    if (!c || !settings) return;
    const int selected = skins.currentSkin[size_t(std::min(currentMark, SkinOwnership::kCategories - 1))];
    for (int i = 0; i < int(c->types.size()) && i < int(nodes.size()); ++i) {
        if (!nodes[size_t(i)]) continue;
        const auto& pageSkins = c->types[size_t(i)].skins;
        const auto& btns = nodes[size_t(i)]->btns;
        nodes[size_t(i)]->ArrangeBtns(int(pageSkins.size()));
        for (int j = 0; j < int(btns.size()); ++j) {
            CustomizeBtn* button = btns[size_t(j)];
            if (!button) continue;
            // Buttons past the page's skins have nothing to show.
            button->node().SetActive(j < int(pageSkins.size()));
            if (j >= int(pageSkins.size())) continue;
            const int p = pageSkins[size_t(j)].prefsIndex;
            const CoctailSetting* coctail = CoctailOf(p);
            // Ownership is tested before selection: a selected skin that is still locked is drawn
            // as locked and does not pull the page to itself. Without an owned selection
            // currentPage stays where it was.
            if (SkinOwnership::GetSkinState(currentMark, p) != 1) {
                button->SetupBtn(settings->lockedBtnSpr, coctail, false);
            } else if (p == selected) {
                currentPage = i;
                button->SetupBtn(settings->activeBtnSpr, coctail, true);
            } else {
                button->SetupBtn(settings->unactiveBtnSpr, coctail, true);
            }
        }
    }
    // The loop may have changed currentPage, and the count of locked skins is taken from that
    // page.
    CheckUnlockBtn();
}

int CustomizeNode::LockedCount() const {
    const CustomizeSkinsType* page = PageShown();
    if (!page) return 0;
    int n = 0;
    for (const CustomizeSkin& skin : page->skins) n += SkinOwnership::GetSkinState(currentMark, skin.prefsIndex) == 1 ? 0 : 1;
    return n;
}

void CustomizeNode::CheckUnlockBtn() {
    if (unlockRandomBtn) unlockRandomBtn->node().SetActive(LockedCount() > 0);
}

// [SECTION] selecting and unlocking

void CustomizeNode::CustomizeBtnPressed(int btnIndex) {
    const CustomizeSkinsType* page = PageShown();
    if (!page || btnIndex < 0 || btnIndex >= int(page->skins.size())) return;
    const CustomizeSkin& s = page->skins[size_t(btnIndex)];
    const bool owned = SkinOwnership::GetSkinState(currentMark, s.prefsIndex) == 1;
    // A tap on the skin already in use closes the screen; a tap on a locked one does nothing.
    if (owned && s.prefsIndex == skins.currentSkin[size_t(std::min(currentMark, SkinOwnership::kCategories - 1))]) {
        Close();
        return;
    }
    if (!owned) return;
    SelectOnPage(btnIndex);
}

void CustomizeNode::SelectOnPage(int btnIndex) {
    const CustomizeSkinsType* page = PageShown();
    if (!page || btnIndex < 0 || btnIndex >= int(page->skins.size())) return;
    // Stored before the redraw, which reads the selection; listeners are told last, once the
    // buttons agree with it.
    skins.Select(currentMark, page->skins[size_t(btnIndex)].prefsIndex);
    UpdateBtns();
    SkinChanged.Raise(currentMark);
}

// The screen pays for its own unlock: the price is spent here, together
// with the unlock, and a spend the balance refuses unlocks nothing.
void CustomizeNode::UnlockRandom(int cost) {
    const CustomizeSkinsType* page = PageShown();
    if (!page) return;
    // Parallel lists: the same position gives a locked skin's button and its prefsIndex.
    std::vector<int> lockedButtons, lockedPrefs;
    for (int j = 0; j < int(page->skins.size()); ++j)
        if (SkinOwnership::GetSkinState(currentMark, page->skins[size_t(j)].prefsIndex) != 1) {
            lockedButtons.push_back(j);
            lockedPrefs.push_back(page->skins[size_t(j)].prefsIndex);
        }
    const int n = int(lockedButtons.size());
    // The empty case is tested first, so a page with no locked skin is not charged.
    if (n == 0 || !CurrencyBalance::Spend(cost)) return;
    const int r = Random::Range(0, n + 1);
    const int index = UnlockWinner(n, r);
    // The prize is owned before any animation runs: closing the screen
    // during the sweep keeps it.
    SkinOwnership::Unlock(currentMark, lockedPrefs[size_t(index)]);
    // Read before the list is moved into the routine.
    const int winnerButton = lockedButtons[size_t(index)];
    if (StartRoutine(UnlockRandomRoutine(std::move(lockedButtons), index, SweepPulses(n, r))) == 0)
        SelectOnPage(winnerButton);  // no routine can run on an inactive screen
}

// n * (9 - n) is a multiple of n, so the winner is r % n. With n = 3 and r = 2 the sum is 20: the
// winner is 2, and the 20 pulses end on position 19 % 3 = 1, just before it. n must not exceed
// kSweepButtons, or the product turns negative.
int CustomizeNode::UnlockWinner(int n, int r) { return n > 0 ? (n * (kSweepButtons - n) + r) % n : -1; }

// A single locked skin needs no sweep, so it is selected without a pulse.
int CustomizeNode::SweepPulses(int n, int r) { return n > 1 ? n * (kSweepButtons - n) + r : 0; }

Routine CustomizeNode::UnlockRandomRoutine(std::vector<int> lockedButtons, int index, int pulses) {
    if (touchBlockerGO) touchBlockerGO->SetActive(true);
    const int n = int(lockedButtons.size());
    // The waits grow by t, so the sweep slows down: with n = 3, t is 0.015 s, the waits run 0.015,
    // 0.03, 0.045 and so on, and 20 pulses last 3.15 s.
    const float t = float(n) * kSweepStep;
    // The button indices belong to the page shown at the start, and SelectOnPage looks the winner
    // up in currentPage, so the page must not change during the sweep.
    CustomizeScrollNode* shown = currentPage < int(nodes.size()) ? nodes[size_t(currentPage)] : nullptr;
    for (int i = 0; i < pulses; ++i) {
        if (shown) shown->ScaleBtn(lockedButtons[size_t(i % n)]);
        co_await WaitSeconds{t * float(i + 1)};
    }
    // Selected directly: the winner may be the category's (locked until now)
    // selection, and a tap on the selection would close the screen.
    SelectOnPage(lockedButtons[size_t(index)]);
    if (touchBlockerGO) touchBlockerGO->SetActive(false);
}
