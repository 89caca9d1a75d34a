#pragma once
#include <string>
#include <vector>

#include "platform/event/Event.h"
#include "platform/scene/Component.h"

class UIImage;
class UIRect;
class UIText;

// The gem counter in the corner of the screen: the one writer of the
// balance (kCurCoins), which it always updates as read-modify-write of the
// stored value. It slides in whenever it is enabled.
class UICurrencyNode : public Component {
public:
    UIRect* rt = nullptr;                 // the panel that slides in and out
    std::vector<std::string> iconSprite;  // one icon per GameCurrency value
    UIImage* iconImg = nullptr;
    UIText* currencyCountText = nullptr;

    // Raised after every change of the stored balance.
    static inline Event<> UICurrencyChanged;

    void OnEnable() override;
    // Shows the stored balance and the game currency's icon.
    void Start() override;

    // Credits `count` and shows the new balance at once (gems collected in flight).
    void AddCurrencyInstant(int count);
    void Appear();
    void Hide();

    static int Balance();
};
