#include "ui/RewardCurrencyBtn.h"

#include "core/settings/KitWrapper.h"
#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/CurrencyBalance.h"
#include "ui/UIController.h"

void RewardCurrencyBtn::Start() {
    const size_t currency = UIController::instance ? size_t(UIController::instance->gameCurrency) : 0;
    if (typeImg && currency < typeSpr.size()) typeImg->sprite = typeSpr[currency];
}

void RewardCurrencyBtn::OnEnable() { ShowAmount(); }

void RewardCurrencyBtn::Init(int amount) {
    currencyCount = amount;
    initted = true;
    ShowAmount();
}

void RewardCurrencyBtn::ShowAmount() {
    if (currencyCountText) currencyCountText->text = initted ? "+" + std::to_string(currencyCount) : "";
}

void RewardCurrencyBtn::WatchRewardADS() {
    if (!initted) return;
    // The advertisement closes in a later frame, maybe after this button is
    // gone with its scene; an earned reward is paid all the same.
    KitWrapper::ShowRewarded(kPlacement, [self = Weak<RewardCurrencyBtn>(this), amount = currencyCount](bool earned) {
        if (!earned) return;
        if (RewardCurrencyBtn* button = self.Get())
            button->WatchRewardADSFinished();
        else
            CurrencyBalance::Add(amount);
    });
}

void RewardCurrencyBtn::WatchRewardADSFinished() {
    // The animator credits what it flies; without one on screen the reward
    // is credited here, so it is paid exactly once either way.
    if (AddRewardCurrency.SubscriberCount() == 0) {
        CurrencyBalance::Add(currencyCount);
        return;
    }
    const Vec3 from = typeImg ? typeImg->node().Position() : node().Position();
    AddRewardCurrency.Raise(currencyCount, from);
}
