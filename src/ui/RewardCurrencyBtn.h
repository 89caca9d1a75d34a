#pragma once
#include <string>
#include <vector>

#include "common/Vec3.h"
#include "platform/event/Event.h"
#include "platform/scene/Component.h"

class UIImage;
class UIText;

// The customise screen's free-currency button: a rewarded advertisement for
// `currencyCount` gems. Only an advertisement the kit reports as earned
// pays, through AddRewardCurrency, whose listener (the flying-currency
// animator) credits the balance and flies the gems from the icon. The
// button shows and offers nothing until Init has given it its amount.
class RewardCurrencyBtn : public Component {
public:
    static constexpr const char* kPlacement = "ad_rewarded_moregems";

    int currencyCount = 50;  // the reward; Init sets the tuned amount

    // Authored.
    std::vector<std::string> typeSpr;  // currency icon per GameCurrency value
    UIImage* typeImg = nullptr;        // the icon; the reward flies from it
    UIText* currencyCountText = nullptr;

    bool initted = false;

    // A rewarded payout of an amount flying from a world position.
    static inline thread_local Event<int, Vec3> AddRewardCurrency;

    void Start() override;
    void OnEnable() override;

    // Sets the reward and shows it as "+<amount>".
    void Init(int amount);
    // The button's click target: asks the kit for the rewarded advertisement.
    void WatchRewardADS();
    // Pays the reward from the icon's position.
    void WatchRewardADSFinished();

private:
    void ShowAmount();
};
