#pragma once
#include <array>
#include <vector>

#include "common/Vec3.h"
#include "platform/event/Event.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Template.h"

class Node;

// Pays out currency: credits the amount and flies a burst of ten items from
// a point into the counter. The items are made once and reused for every
// payout, however large.
class UICurrencyAdder : public Component {
public:
    static constexpr int kPoolSize = 10;
    static constexpr float kFlightSeconds = 1.5f;
    static constexpr float kLaunchGap = 0.1f;

    // Authored.
    std::vector<Template> gameCurrency;  // the flying item, one per GameCurrency value
    Node* currencyTR = nullptr;          // where the items fly to (the counter's icon)

    // Raised as each flying item lands.
    static inline thread_local Event<> UICurrencyFlew;
    // Raised once per payout with its amount, after it has been stored.
    static inline thread_local Event<int> UICurrencyAdd;

    std::vector<Node*> currencyPool;  // the flying items, inactive between flights
    std::array<Vec3, 3> points{};     // start, bend and end of the path, shared by all flights

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void CreatePool();
    // Credits `count` (whatever is on screen) and flies the burst from the
    // world position.
    void AddCurrency(int count, Vec3 position);
    Routine AnimateCurrencyRoutine(Vec3 position);
    void AnimateCurrency(Vec3 position, int i);

private:
    SubscriptionId rewardSub_ = 0;
};
