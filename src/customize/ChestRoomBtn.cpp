/*
 * Switches a chest between its closed and opened looks. ResetBtn also undoes the turn, while
 * SetupBtn leaves turning to the caller.
 */
#include "customize/ChestRoomBtn.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

void ChestRoomBtn::ResetBtn(const std::string& bg) {
    if (bgImg) bgImg->sprite = bg;
    node().SetEulerAngles({0, 0, 0});
    if (iconImg) {
        iconImg->node().SetActive(true);
        iconImg->SetEnabled(false);
    }
    if (currencyNode) currencyNode->SetActive(false);
    if (rays) rays->SetActive(false);
}

void ChestRoomBtn::SetupBtn(const std::string& bg, const std::string& icon, int count) {
    if (bgImg) bgImg->sprite = bg;
    const bool withIcon = !icon.empty();
    if (iconImg) {
        // The icon decides everything: a skin passes count 0, which is never shown, and gems pass
        // an empty icon, which hides the rays.
        iconImg->SetEnabled(withIcon);
        if (withIcon) iconImg->sprite = icon;
    }
    if (currencyNode) currencyNode->SetActive(!withIcon);
    if (!withIcon && currencyCountText) currencyCountText->text = std::to_string(count);
    if (rays) rays->SetActive(withIcon);
}
