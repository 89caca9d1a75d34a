#pragma once
#include <string>

#include "common/ColorGradient.h"

// One cocktail recipe. `consist` lists its ingredients as ball-type indices
// (fruit kind ids) separated by commas, e.g. "0,3,5"; the order is the
// ingredient order of every progress key and slot. At most four.
struct CoctailSetting {
    ColorGradient colorGradient;  // the juice's colours; tints a one-ingredient level's balls
    std::string consist;
};
