#pragma once
#include <string>

#include "platform/scene/Component.h"

class JuceAnimation;
class UIButton;
class UIImage;
struct CoctailSetting;

// One skin button of the customise screen: its background tells selected,
// owned and locked apart, and an owned skin shows its cocktail's glass.
class CustomizeBtn : public Component {
public:
    // Authored.
    UIButton* btn = nullptr;
    UIImage* bgImg = nullptr;
    JuceAnimation* juiceUI = nullptr;

    // Sets the background; only an active button is pressable and shows
    // the glass, full and still. Without a cocktail no glass is shown.
    void SetupBtn(const std::string& bgSpr, const CoctailSetting* coctail, bool active);
};
