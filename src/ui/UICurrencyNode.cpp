#include "ui/UICurrencyNode.h"

#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiTweens.h"
#include "ui/UIController.h"

int UICurrencyNode::Balance() { return Prefs::GetInt(PrefKeys::kCurCoins, 0); }

void UICurrencyNode::OnEnable() { Appear(); }

void UICurrencyNode::Start() {
    if (currencyCountText) currencyCountText->text = std::to_string(Balance());
    const int currency = UIController::instance ? int(UIController::instance->gameCurrency) : 0;
    if (iconImg && currency < int(iconSprite.size())) iconImg->sprite = iconSprite[size_t(currency)];
}

void UICurrencyNode::AddCurrencyInstant(int count) {
    const int balance = Balance() + count;
    Prefs::SetInt(PrefKeys::kCurCoins, balance);
    if (currencyCountText) currencyCountText->text = std::to_string(balance);
    UICurrencyChanged.Raise();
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
