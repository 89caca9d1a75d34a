#pragma once
#include "platform/event/Event.h"
#include "platform/scene/Component.h"

// The customise screen's button that buys a random skin. For now only its
// event, raised with the price when the player can afford it; the currency
// counter debits the price.
class UnlockRandomBtn : public Component {
public:
    static inline Event<int> UnlockRandomBtnPressed;
};
