#include "customize/CustomizeBtn.h"

#include "cocktail/JuceAnimation.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "ui/UIButton.h"

void CustomizeBtn::SetupBtn(const std::string& bgSpr, const CoctailSetting* coctail, bool active) {
    if (bgImg) bgImg->sprite = bgSpr;
    if (btn) btn->interactable = active;
    if (!juiceUI) return;
    const bool showGlass = active && coctail;
    juiceUI->node().SetActive(showGlass);
    if (showGlass) juiceUI->InitCoctail(*coctail, JuceAnimation::BlendMode::instant);
}
