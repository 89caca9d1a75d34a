/*
 * Keeps skin ownership in the preferences store and the current selections in both the store and
 * the currentSkin array. Ownership is read and written directly, without Init; the selection
 * methods call Init on first use to fill the array. Lookups in the catalogue go through Category,
 * which turns a missing catalogue or a bad index into null.
 */
#include "customize/SkinOwnership.h"

#include "core/settings/GameSettings.h"
#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"

void SkinOwnership::GrantFirstSkin() { Prefs::SetInt(PrefKeys::Skin(0, 0), 1); }

void SkinOwnership::Init() {
    for (int c = 0; c < kCategories; ++c) currentSkin[size_t(c)] = Prefs::GetInt(PrefKeys::CurrentSkin(c), 0);
    commonCost = GameSettings::commonCost;
    gemsRewarded = GameSettings::gemsRewarded;
    initted = true;
}

int SkinOwnership::GetSkinState(int type, int i) { return Prefs::GetInt(PrefKeys::Skin(type, i), 0); }

const CustomizeSkins* SkinOwnership::Category(int type) const {
    if (!settings || type < 0 || type >= int(settings->customizeSkins.size())) return nullptr;
    return &settings->customizeSkins[size_t(type)];
}

// Turns a position on screen into a key through the skin's prefsIndex, so the key follows the skin
// and not its place on the page.
std::string SkinOwnership::GetSkinPrefsString(int category, int page, int btnIndex) const {
    const CustomizeSkins* c = Category(category);
    if (!c || page < 0 || page >= int(c->types.size())) return {};
    const auto& skins = c->types[size_t(page)].skins;
    if (btnIndex < 0 || btnIndex >= int(skins.size())) return {};
    return PrefKeys::Skin(category, skins[size_t(btnIndex)].prefsIndex);
}

const CustomizeSkin* SkinOwnership::GetCurrentSkin(int type) {
    if (!initted) Init();
    const CustomizeSkins* c = Category(type);
    // The catalogue may list more categories than currentSkin has slots, so the array's bound is
    // tested separately from Category's.
    if (!c || type >= kCategories) return nullptr;
    const CustomizeSkin* found = nullptr;
    for (const CustomizeSkinsType& page : c->types)
        for (const CustomizeSkin& skin : page.skins)
            if (skin.prefsIndex == currentSkin[size_t(type)]) found = &skin;
    return found;
}

// The fallback skips empty pages and leaves the stored selection as it was.
const CustomizeSkin* SkinOwnership::GetCurrentSkinOrFirst(int type) {
    if (const CustomizeSkin* skin = GetCurrentSkin(type)) return skin;
    const CustomizeSkins* c = Category(type);
    if (!c) return nullptr;
    for (const CustomizeSkinsType& page : c->types)
        if (!page.skins.empty()) return &page.skins.front();
    return nullptr;
}

void SkinOwnership::Unlock(int type, int prefsIndex) { Prefs::SetInt(PrefKeys::Skin(type, prefsIndex), 1); }

void SkinOwnership::Select(int type, int prefsIndex) {
    if (type < 0 || type >= kCategories) return;
    // Loads the other categories' selections before this one is replaced.
    if (!initted) Init();
    currentSkin[size_t(type)] = prefsIndex;
    Prefs::SetInt(PrefKeys::CurrentSkin(type), prefsIndex);
}
