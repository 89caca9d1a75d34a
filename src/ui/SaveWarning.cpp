#include "ui/SaveWarning.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"

void SaveWarning::Update() {
    // Once shown it stays: a store never starts saving again.
    if (shown_ || !banner || !label) return;
    const PrefsStore& prefs = Engine::Current().prefs();
    if (prefs.Saving()) return;
    label->text = prefs.SaveWarning();
    banner->SetActive(true);
    shown_ = true;
}

SaveWarning& SaveWarning::Build(Node& canvasRoot) {
    UIRect& holder = UiBuild::CreateStretchedRect(canvasRoot, "saveWarning");
    SaveWarning& warning = holder.node().AddComponent<SaveWarning>();

    // At the foot of the canvas (1080 x 1920), two lines of room.
    UIRect& plate = UiBuild::CreateRect(holder.node(), "banner", {}, {1000, 130});
    plate.SetAnchors({0.5f, 0}, {0.5f, 0});
    plate.SetAnchoredPosition({0, 90});
    UIImage& back = plate.node().AddComponent<UIImage>();
    back.sprite = "panel";
    back.color = Color(0.45f, 0.05f, 0.1f, 0.85f);
    back.raycastTarget = false;  // the play control below keeps its touches

    UIRect& text = UiBuild::CreateStretchedRect(plate.node(), "label");
    UIText& label = text.node().AddComponent<UIText>();
    label.fontSize = 38;
    label.color = Color::White();

    warning.banner = &plate.node();
    warning.label = &label;
    plate.node().SetActive(false);
    return warning;
}
