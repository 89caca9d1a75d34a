#pragma once
#include <vector>

#include "cocktail/CoctailSetting.h"

// The cocktail catalogue; a cocktail is identified everywhere by its index.
// The fruit cocktails are 0 to 5; the primitives variant's start at 6.
struct CoctailSettings {
    static constexpr int kPrimitivesOffset = 6;
    static constexpr int kMaxIngredients = 4;  // the blend screen has four slots

    std::vector<CoctailSetting> coctails;
};
