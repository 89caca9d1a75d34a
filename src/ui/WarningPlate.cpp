/*
 * Builds a hidden banner with a text label under a given parent and hands back plain pointers to
 * both, for the caller to fill in and show.
 */
#include "ui/WarningPlate.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"

WarningPlate WarningPlate::Build(Node& parent, Vec2 size, Vec2 anchor, Vec2 position, Vec2 labelSize) {
    UIRect& plate = UiBuild::CreateRect(parent, "banner", {}, size);
    // With both anchors at one point the plate keeps `size` whatever the parent's size.
    plate.SetAnchors(anchor, anchor);
    plate.SetAnchoredPosition(position);
    UIImage& back = plate.node().AddComponent<UIImage>();
    back.sprite = "panel";
    back.color = Color(0.45f, 0.05f, 0.1f, 0.85f);
    back.raycastTarget = false;

    // Only the width decides: a label size of {0, 50} stretches too.
    UIRect& text = labelSize.x > 0 ? UiBuild::CreateRect(plate.node(), "label", {}, labelSize)
                                   : UiBuild::CreateStretchedRect(plate.node(), "label");
    UIText& label = text.node().AddComponent<UIText>();
    label.fontSize = 38;
    label.color = Color::White();

    plate.node().SetActive(false);
    return {&plate.node(), &label};
}
