#pragma once
#include <string>

#include "platform/ui/UIGraphic.h"

// A sprite stretched over its rectangle, tinted by `color`. An empty sprite
// name draws a plain rectangle of the colour. fillAmount draws only the left
// part of the image (0 nothing, 1 all), as progress bars do; hit tests still
// use the whole rectangle.
class UIImage : public UIGraphic {
public:
    UIImage() : UIGraphic(Kind::Image) {}

    std::string sprite;  // sprite name or id, resolved by the renderer
    float fillAmount = 1;
};
