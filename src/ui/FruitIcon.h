#pragma once
#include <string>

#include "platform/scene/Template.h"

// The icon of a ball kind for the UI: a square image of the kind's sprite
// ("icon/fruit/apple"), `size` canvas units wide, centred on its anchor.
namespace FruitIcon {

Template Make(const std::string& sprite, float size = 140);

}  // namespace FruitIcon
