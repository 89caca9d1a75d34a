#include "ui/SaveWarning.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/WarningPlate.h"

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
    const WarningPlate plate = WarningPlate::Build(holder.node(), {1000, 130}, {0.5f, 0}, {0, 90});
    warning.banner = plate.banner;
    warning.label = plate.label;
    return warning;
}
