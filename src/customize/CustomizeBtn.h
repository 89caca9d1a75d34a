#pragma once
#include <string>

#include "platform/scene/Component.h"

class JuceAnimation;
class UIButton;
class UIImage;
struct CoctailSetting;

// One skin button of the customise screen: its background tells selected,
// owned and locked apart, and an owned skin shows its cocktail's glass: a
// flat picture of it (glassImg, drawn in the cocktail's colours) or the 3D
// glass (juiceUI), whichever the button has.
class CustomizeBtn : public Component {
public:
    // Authored.
    UIButton* btn = nullptr;
    UIImage* bgImg = nullptr;
    JuceAnimation* juiceUI = nullptr;
    UIImage* glassImg = nullptr;

    // Sets the background; only an active button is pressable and shows
    // the glass, full and still. Without a cocktail no glass is shown.
    void SetupBtn(const std::string& bgSpr, const CoctailSetting* coctail, bool active);
};
