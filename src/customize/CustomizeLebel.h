#pragma once
#include <string>

#include "platform/scene/Component.h"

class UIImage;
class UIText;

// The customise screen's page title: the rarity's name on its label image.
class CustomizeLebel : public Component {
public:
    // Authored.
    UIText* labelText = nullptr;
    UIImage* labelImg = nullptr;

    void SetLabelText(const std::string& text, const std::string& spr);
};
