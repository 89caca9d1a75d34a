#pragma once
#include <string>

#include "platform/ui/UIGraphic.h"

// A text laid out in its rectangle. Font size is in canvas units. Texts do
// not take pointer hits unless raycastTarget is switched on, so a label on a
// button or over the game never swallows a touch.
class UIText : public UIGraphic {
public:
    enum class Alignment {
        UpperLeft, UpperCenter, UpperRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        LowerLeft, LowerCenter, LowerRight,
    };

    UIText() : UIGraphic(Kind::Text) { raycastTarget = false; }

    std::string text;
    float fontSize = 48;
    Alignment alignment = Alignment::MiddleCenter;
    // Breaks lines at the rectangle's width; off: one line per '\n' that may
    // run past the edges.
    bool wrap = true;
};
