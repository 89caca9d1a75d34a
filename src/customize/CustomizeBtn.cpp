/*
 * Dresses a customize button for its state. Glass and juice appear only for an active button with
 * a cocktail; otherwise both are hidden and coctail, which may be null, is not read.
 */
#include "customize/CustomizeBtn.h"

#include "cocktail/JuceAnimation.h"
#include "customize/GlassIcon.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "ui/UIButton.h"

void CustomizeBtn::SetupBtn(const std::string& bgSpr, const CoctailSetting* coctail, bool active) {
    if (bgImg) bgImg->sprite = bgSpr;
    if (btn) btn->interactable = active;
    const bool showGlass = active && coctail;
    if (glassImg) {
        glassImg->SetEnabled(showGlass);
        if (showGlass) glassImg->sprite = GlassIcon::Register(*coctail);
    }
    if (!juiceUI) return;
    juiceUI->node().SetActive(showGlass);
    if (showGlass) juiceUI->InitCoctail(*coctail, JuceAnimation::BlendMode::instant);
}
