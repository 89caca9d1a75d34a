/*
 * Turns the stored style selection into a colour: SelectedArcColor finds the selected skin and
 * checks its state, and ArcColor maps its index to the palette.
 */
#include "core/StyleDressing.h"

#include <array>

#include "content/CustomizeSettings.h"
#include "customize/SkinOwnership.h"

namespace StyleDressing {

Color ArcColor(int prefsIndex) {
    static constexpr std::array<Color, 6> kColors{
        Color(0.95f, 0.2f, 0.3f), Color(0.55f, 0.95f, 0.25f), Color(0.65f, 0.35f, 0.95f),
        Color(0.3f, 0.5f, 1.0f),  Color(1.0f, 0.6f, 0.15f),   Color(1.0f, 0.4f, 0.55f)};
    const int n = int(kColors.size());
    // The second modulo keeps negative indices in range: -1 gives 5, and 7 gives 1.
    return kColors[size_t(((prefsIndex % n) + n) % n)];
}

Color SelectedArcColor(const CustomizeSettings& skins) {
    // The category must exist before its skin is looked up.
    if (int(skins.customizeSkins.size()) <= kStyleCategory) return Color::White();
    SkinOwnership ownership;
    ownership.settings = &skins;
    const CustomizeSkin* skin = ownership.GetCurrentSkin(kStyleCategory);
    if (!skin || SkinOwnership::GetSkinState(kStyleCategory, skin->prefsIndex) != 1) return Color::White();
    return ArcColor(skin->prefsIndex);
}

}  // namespace StyleDressing
