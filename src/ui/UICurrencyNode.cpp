#include "ui/UICurrencyNode.h"

#include <algorithm>
#include <cmath>

#include "core/settings/GameSounds.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiTweens.h"
#include "ui/CurrencyBalance.h"
#include "ui/UICurrencyAdder.h"
#include "ui/UIController.h"

namespace {
// from + (to - from) * (3u² - 2u³), u clamped to 0..1, truncated toward zero.
int SmoothStep(int from, int to, float u) {
    const double s = std::clamp(double(u), 0.0, 1.0);
    return int(std::trunc(double(from) + (double(to) - double(from)) * s * s * (3 - 2 * s)));
}
}  // namespace

int UICurrencyNode::Balance() { return CurrencyBalance::Get(); }

void UICurrencyNode::OnEnable() {
    flewSub_ = UICurrencyAdder::UICurrencyFlew.Subscribe([this] { ScaleIcon(); });
    addSub_ = UICurrencyAdder::UICurrencyAdd.Subscribe([this](int count) { AddCurrency(count); });
    changedSub_ = UICurrencyChanged.Subscribe([this] { BalanceChanged(); });
    // Changes made while the counter was away are shown at once.
    known_ = Balance();
    Show(known_);
    Appear();
}

void UICurrencyNode::OnDisable() {
    UICurrencyAdder::UICurrencyFlew.Unsubscribe(flewSub_);
    UICurrencyAdder::UICurrencyAdd.Unsubscribe(addSub_);
    UICurrencyChanged.Unsubscribe(changedSub_);
    StopCount();
}

void UICurrencyNode::Start() {
    Show(Balance());
    const int currency = UIController::instance ? int(UIController::instance->gameCurrency) : 0;
    if (iconImg && currency < int(iconSprite.size())) iconImg->sprite = iconSprite[size_t(currency)];
}

void UICurrencyNode::AddCurrency(int) { CountToBalance(kAddDelay); }

bool UICurrencyNode::SpendCurrency(int count) { return CurrencyBalance::Spend(count); }

void UICurrencyNode::BalanceChanged() {
    const int balance = Balance();
    // A fall is a spend, whoever made it: it counts down at once. A rise is
    // shown by its payer's path (the payout's delayed count-up, the instant
    // credit).
    if (balance < known_) CountToBalance(0);
    known_ = balance;
}

void UICurrencyNode::AddCurrencyInstant(int count) {
    const int balance = CurrencyBalance::Add(count);
    if (!counting_) Show(balance);
}

void UICurrencyNode::CountToBalance(float delay) {
    StopCount();
    countRoutine_ = StartRoutine(TextUpdate(shown_, Balance(), delay));
    if (countRoutine_ == 0) Show(Balance());  // inactive: no routine can run
}

void UICurrencyNode::StopCount() {
    if (countRoutine_ != 0) StopRoutine(countRoutine_);
    countRoutine_ = 0;
    counting_ = false;
}

Routine UICurrencyNode::TextUpdate(int from, int to, float delay) {
    counting_ = true;
    co_await WaitSeconds{delay};
    float t = 0;
    float lastTick = -kTickSeconds;
    int ticks = 0;
    do {
        t += Time::deltaTime();
        const int next = SmoothStep(from, to, t / kCountSeconds);
        // A tick for each climb, at most one per kTickSeconds, each a
        // little higher; counting down is silent.
        if (next > shown_ && t - lastTick >= kTickSeconds) {
            GameSounds::Play(SoundId::GemCountUp, GameSounds::CountUpPitch(ticks++));
            lastTick = t;
        }
        Show(next);
        co_await NextFrame{};
    } while (t < kCountSeconds);
    Show(Balance());
    counting_ = false;
}

void UICurrencyNode::Show(int number) {
    shown_ = number;
    if (currencyCountText) currencyCountText->text = std::to_string(number);
}

void UICurrencyNode::Appear() {
    if (!rt) return;
    Tweens::Kill(rt->node());
    rt->SetAnchoredPosition({-120, 200});
    UiTweens::AnchorPosY(*rt, -120, 0.6f).SetEase(Ease::OutElastic, 1, 1);
}

void UICurrencyNode::Hide() {
    if (!rt) return;
    Tweens::Kill(rt->node());
    UiTweens::AnchorPosY(*rt, 200, 0.6f).SetEase(Ease::OutSine);
}

void UICurrencyNode::ScaleIcon() {
    if (!iconImg) return;
    Node& icon = iconImg->node();
    Tweens::Kill(icon);
    icon.localScale = Vec3::One() * 1.2f;
    Tweens::Scale(icon, 1.0f, 0.1f);
}
