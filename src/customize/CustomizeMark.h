#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"

class UIRect;
class UIText;

// The customise screen's tab bar: one tab per category, the selected one
// taller than the others.
class CustomizeMark : public Component {
public:
    static constexpr float kWidth = 260;
    static constexpr float kActiveHeigth = 140;
    static constexpr float kUnactiveHeigth = 116;
    static constexpr float kAnimateSeconds = 0.6f;
    static constexpr float kAmplitude = 0.5f;

    // Authored.
    std::vector<UIRect*> marksRT;   // one per tab
    std::vector<UIText*> marksText;  // one per tab

    void SetMarkText(int i, const std::string& text);
    // Raises tab `index` and lowers the others; a bar of one tab stays as it is.
    void SetMarkActive(int index, bool instant);
    void AnimateMark(int i, float heigth, bool instant);
};
