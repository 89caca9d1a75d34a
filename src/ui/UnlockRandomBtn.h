#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/Color.h"
#include "platform/event/Event.h"
#include "platform/scene/Component.h"

class UIButton;
class UIImage;
class UIText;

// The customise screen's button that buys a random skin for `unlockCost`.
// It is interactable exactly while the balance covers the price (author its
// UIButton with scaleIfDisabled, so a tap while short shakes it), and it
// raises UnlockRandomBtnPressed with the price, to which the counter debits
// and the screen unlocks. It never raises the event while no skin is
// locked, and shows no price and stays inactive until Init has set it.
class UnlockRandomBtn : public Component {
public:
    int unlockCost = 50;  // Init sets the tuned price

    // Authored.
    UIButton* btn = nullptr;  // its click target is UnlockPressed
    std::vector<std::string> btnIconSprite;  // currency icon per GameCurrency value
    UIImage* btnIconImg = nullptr;
    std::vector<std::string> btnBgSprite;  // [0] while unaffordable, [1] while affordable
    // The background's tint in the same order: a short balance dims the
    // button so it reads as unavailable before it is tapped. Empty: the
    // image keeps its own colour.
    std::vector<Color> btnBgColor;
    UIImage* btnBgImg = nullptr;
    UIText* unlockCostText = nullptr;

    // Set by the screen: whether the page shown has a locked skin.
    std::function<bool()> hasLockedSkin;

    bool initted = false;

    // Raised with the price when an affordable unlock is pressed.
    static inline thread_local Event<int> UnlockRandomBtnPressed;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the price and refreshes the button.
    void Init(int cost);
    // Refreshes the background, the interactable flag and the price label.
    void UpdateBtn();
    // The button's click target.
    void UnlockPressed();
    bool Affordable() const;

private:
    void SetBackground(size_t index);

    SubscriptionId changedSub_ = 0;
};
