/*
 * Credits a payout to the stored balance, then animates a burst of pooled items from the reward's
 * position to the counter. Payouts arrive through the reward button's event while the component is
 * enabled, or by a direct AddCurrency call. A routine launches the items one by one along the
 * shared path points, and each landing raises an event before the item goes back to being
 * inactive.
 */
#include "ui/UICurrencyAdder.h"

#include "platform/random/Random.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "ui/CurrencyBalance.h"
#include "ui/RewardCurrencyBtn.h"
#include "ui/UIController.h"

void UICurrencyAdder::Start() { CreatePool(); }

void UICurrencyAdder::OnEnable() {
    rewardSub_ = RewardCurrencyBtn::AddRewardCurrency.Subscribe(
        [this](int count, Vec3 position) { AddCurrency(count, position); });
}

void UICurrencyAdder::OnDisable() { RewardCurrencyBtn::AddRewardCurrency.Unsubscribe(rewardSub_); }

void UICurrencyAdder::CreatePool() {
    if (!currencyPool.empty()) return;
    const size_t currency = UIController::instance ? size_t(UIController::instance->gameCurrency) : 0;
    if (currency >= gameCurrency.size() || !gameCurrency[currency]) return;
    currencyPool.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        Node& item = scene().Instantiate(gameCurrency[currency], &node());
        item.SetActive(false);
        currencyPool.push_back(&item);
    }
}

void UICurrencyAdder::AddCurrency(int count, Vec3 position) {
    // Credit first: the payout must not depend on the counter being there
    // to hear about it.
    CurrencyBalance::Add(count);
    points[0] = position + Vec3{0, 0, -0.2f};
    points[2] = (currencyTR ? currencyTR->Position() : position) + Vec3{0, 0, 0.2f};
    StartRoutine(AnimateCurrencyRoutine(position));
    // The counter ignores the amount and takes the stored balance as its target on hearing this,
    // so the credit has to come before it.
    UICurrencyAdd.Raise(count);
}

Routine UICurrencyAdder::AnimateCurrencyRoutine(Vec3 position) {
    for (int i = 0; i < kPoolSize; ++i) {
        AnimateCurrency(position, i);
        // Launches run from 0 s to 0.9 s, so landings spread from about 1.5 s to 2.4 s.
        co_await WaitSeconds{kLaunchGap};
    }
}

void UICurrencyAdder::AnimateCurrency(Vec3 position, int i) {
    // When no pool could be made, the routine still runs but each launch ends here; the credit is
    // unaffected.
    if (i < 0 || i >= int(currencyPool.size())) return;
    // The bend is drawn anew for each item, which fans the burst out.
    points[1] = points[0] + (points[2] - points[0]) * 0.3f;
    points[1].x += float(Random::Range(-2, 2));
    points[1].z -= 2;

    // A flight still under way is cut short without landing.
    Node& item = *currencyPool[size_t(i)];
    Tweens::Kill(item);
    Tweens::RotateAdd(item, {0, float(Random::Range(-720, 720)), 0}, kFlightSeconds).SetEase(Ease::InSine);
    item.SetPosition(position);
    item.SetActive(true);
    Tweens::Path(item, points.data(), int(points.size()), kFlightSeconds, 10)
        .SetEase(Ease::InQuad)
        .OnComplete([this, i] {
            UICurrencyFlew.Raise();
            currencyPool[size_t(i)]->SetActive(false);
        });
}
