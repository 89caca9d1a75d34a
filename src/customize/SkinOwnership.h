#pragma once
#include <array>
#include <string>

#include "content/CustomizeSettings.h"

// Which skins the player owns and which one of each category is selected,
// over the preferences store:
//   "skin_<category>_<prefsIndex>"  1 owned, 0 or absent locked
//   "currentSkin_<category>"        prefsIndex of the selection, default 0
// The first category's skin 0 is granted on first launch; nothing ever
// takes a skin away. The customise screen keeps one of these.
class SkinOwnership {
public:
    static constexpr int kCategories = CustomizeSettings::kMaxCategories;

    const CustomizeSettings* settings = nullptr;  // authored catalogue
    std::array<int, kCategories> currentSkin{};  // loaded by Init
    bool initted = false;
    int commonCost = 0;    // price of one random unlock, read at Init
    int gemsRewarded = 0;  // gems of the rewarded advertisement, read at Init

    // Writes "skin_0_0" = 1: the first category's skin 0 is owned from the
    // first launch on.
    static void GrantFirstSkin();
    // Loads the three selections and the price and reward from the tuning.
    void Init();

    // 1 when skin `i` of category `type` is owned, else 0.
    static int GetSkinState(int type, int i);
    // The ownership key of the skin on button `btnIndex` of page `page` of
    // `category`; empty when there is no such skin.
    std::string GetSkinPrefsString(int category, int page, int btnIndex) const;
    // The selected skin of category `type` (Init first if needed), or null
    // when the selection names no skin of the category. With duplicate
    // indices the last match wins.
    const CustomizeSkin* GetCurrentSkin(int type);
    // The selected skin, or the category's first skin when the selection
    // names none; null only for a category without skins.
    const CustomizeSkin* GetCurrentSkinOrFirst(int type);

    // Marks skin `prefsIndex` of `type` owned.
    static void Unlock(int type, int prefsIndex);
    // Selects skin `prefsIndex` of `type` and stores the selection.
    void Select(int type, int prefsIndex);

private:
    const CustomizeSkins* Category(int type) const;
};
