#pragma once
#include "common/Vec3.h"
#include "platform/event/Event.h"
#include "platform/scene/Component.h"

// The customise screen's free-currency button. For now only its event, which
// the flying-currency animator listens to: a rewarded payout of an amount
// flying from a world position.
class RewardCurrencyBtn : public Component {
public:
    static inline Event<int, Vec3> AddRewardCurrency;
};
