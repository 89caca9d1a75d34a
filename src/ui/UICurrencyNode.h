#pragma once
#include <string>
#include <vector>

#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class UIImage;
class UIRect;
class UIText;

// The gem counter in the corner of the screen: a view of the stored balance
// (CurrencyBalance). Payouts and spends are made by whoever pays or buys
// (the customise screen pays for its own unlocks); the counter counts its
// number up or down to the stored balance. It slides in whenever it is
// enabled.
class UICurrencyNode : public Component {
public:
    UIRect* rt = nullptr;                 // the panel that slides in and out
    std::vector<std::string> iconSprite;  // one icon per GameCurrency value
    UIImage* iconImg = nullptr;
    UIText* currencyCountText = nullptr;

    // Raised after every change of the stored balance.
    static inline thread_local Event<> UICurrencyChanged;

    static constexpr float kAddDelay = 1.5f;     // the first flying items land about then
    static constexpr float kCountSeconds = 1.0f;
    // The count-up ticks as its number climbs, at most once per this many
    // seconds (the number changes every frame).
    static constexpr float kTickSeconds = 0.06f;

    // Listens to the flying currency and to balance changes, shows the stored
    // balance and slides in.
    void OnEnable() override;
    void OnDisable() override;
    // Shows the stored balance and the game currency's icon.
    void Start() override;

    // Shows a payout of `count` that the payer has already stored: 1.5 s
    // later the number counts up to the stored balance.
    void AddCurrency(int count);
    // Debits `count` (CurrencyBalance::Spend); refused (false, nothing
    // changes) when the balance does not cover it. Like every fall of the
    // balance while the counter is enabled, it counts the number down at once.
    bool SpendCurrency(int count);
    // Credits `count` and shows the new balance at once (gems collected in
    // flight); a count-up under way ends on it instead.
    void AddCurrencyInstant(int count);
    void Appear();
    void Hide();
    // A short pulse of the icon, as each flying item lands.
    void ScaleIcon();

    // The count-up: after `delay`, the number eases from `from` towards `to`
    // over a second and finally shows the stored balance, so a count-up that
    // was overtaken by another change never leaves a stale number. One runs at
    // a time; starting one stops the last.
    Routine TextUpdate(int from, int to, float delay);

    static int Balance();

private:
    void BalanceChanged();
    void CountToBalance(float delay);
    void StopCount();
    void Show(int number);

    int shown_ = 0;  // the number on screen
    int known_ = 0;  // the stored balance as last seen, to tell a fall
    bool counting_ = false;
    RoutineId countRoutine_ = 0;
    SubscriptionId flewSub_ = 0, addSub_ = 0, changedSub_ = 0;
};
