#pragma once
#include <array>
#include <string>
#include <vector>

#include "common/Color.h"

// The skin catalogue as authored in assets/skins.json: categories (one tab
// each), each split into pages by rarity, each page a row of skins. A skin
// stands for a cocktail: its prefsIndex names its ownership key within its
// category and, through CoctailController::GetIndex, the cocktail whose
// glass it shows.

enum class CustomizeSkinsTypes { COMMON = 0, RARE = 1, LEGENDARY = 2 };
inline constexpr int kCustomizeSkinsTypesCount = 3;

// The rarity's own name, which is also the page title: "COMMON", "RARE", "LEGENDARY".
const char* CustomizeSkinsTypeName(CustomizeSkinsTypes type);

struct CustomizeSkin {
    std::string spr;     // the skin's icon sprite
    int prefsIndex = 0;  // unique within its category
};

// One page: the skins of one rarity, in button order.
struct CustomizeSkinsType {
    static constexpr int kMaxSkins = 9;  // the random unlock's sweep covers at most nine buttons

    CustomizeSkinsTypes type = CustomizeSkinsTypes::COMMON;
    std::vector<CustomizeSkin> skins;
};

// One category: a tab with its pages in page order.
struct CustomizeSkins {
    std::string name;  // the tab's text
    std::vector<CustomizeSkinsType> types;
};

struct CustomizeSettings {
    static constexpr int kMaxCategories = 3;  // one selection key each

    std::vector<CustomizeSkins> customizeSkins;  // in tab order
    Color bgColor;  // the backdrop; its alpha is the opacity it fades to
    std::array<std::string, kCustomizeSkinsTypesCount> labelSprites;  // page-label images by rarity value
    std::string activeBtnSpr;    // the selected skin's button
    std::string unactiveBtnSpr;  // an owned skin's button
    std::string lockedBtnSpr;    // a locked skin's button
};
