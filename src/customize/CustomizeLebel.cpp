/*
 * Writes the title's text and sprite, leaving out whichever widget is not set.
 */
#include "customize/CustomizeLebel.h"

#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

void CustomizeLebel::SetLabelText(const std::string& text, const std::string& spr) {
    if (labelText) labelText->text = text;
    if (labelImg) labelImg->sprite = spr;
}
