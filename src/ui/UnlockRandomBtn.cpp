/*
 * Keeps a buy button in step with the currency balance. Enabling, Init and each currency change
 * lead to UpdateBtn, which derives the look, the interactable flag and the label from Affordable.
 * A press checks again and only raises an event with the price; the balance is not touched here.
 */
#include "ui/UnlockRandomBtn.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/CurrencyBalance.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/UICurrencyNode.h"

void UnlockRandomBtn::Start() {
    const size_t currency = UIController::instance ? size_t(UIController::instance->gameCurrency) : 0;
    if (btnIconImg && currency < btnIconSprite.size()) btnIconImg->sprite = btnIconSprite[currency];
}

void UnlockRandomBtn::OnEnable() {
    changedSub_ = UICurrencyNode::UICurrencyChanged.Subscribe([this] { UpdateBtn(); });
    // Changes raised while the button was disabled were not heard, so it catches up here.
    UpdateBtn();
}

void UnlockRandomBtn::OnDisable() { UICurrencyNode::UICurrencyChanged.Unsubscribe(changedSub_); }

void UnlockRandomBtn::Init(int cost) {
    unlockCost = cost;
    initted = true;
    UpdateBtn();
}

bool UnlockRandomBtn::Affordable() const { return initted && CurrencyBalance::Get() >= unlockCost; }

void UnlockRandomBtn::SetBackground(size_t index) {
    if (!btnBgImg) return;
    // Sprite and tint are checked separately: a list too short for the index leaves that property
    // as it was.
    if (index < btnBgSprite.size()) btnBgImg->sprite = btnBgSprite[index];
    if (index < btnBgColor.size()) btnBgImg->color = btnBgColor[index];
}

void UnlockRandomBtn::UpdateBtn() {
    const bool affordable = Affordable();
    SetBackground(affordable ? 1 : 0);
    if (btn) btn->interactable = affordable;
    if (unlockCostText) unlockCostText->text = initted ? std::to_string(unlockCost) : "";
}

void UnlockRandomBtn::UnlockPressed() {
    // A stale flag (the balance or the page changed since the last refresh)
    // only refreshes the button: nothing is spent without a skin to unlock.
    if (!Affordable() || !hasLockedSkin || !hasLockedSkin()) {
        UpdateBtn();
        return;
    }
    UnlockRandomBtnPressed.Raise(unlockCost);
}
