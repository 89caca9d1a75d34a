#include "ui/ContentErrorStrip.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/WarningPlate.h"

namespace {
constexpr int kCanvasOrder = 90;  // over the game's interface, under the debug menu
}  // namespace

void ContentErrorStrip::Update() {
    const ContentErrorNotice& notice = ContentErrorNotice::Current();
    if (notice.version() == shownVersion_ || !banner || !label) return;
    shownVersion_ = notice.version();
    const std::string& text = notice.text();
    label->text = text.size() > kMaxShown ? text.substr(0, kMaxShown - 3) + "..." : text;
    banner->SetActive(!text.empty());
}

ContentErrorStrip& ContentErrorStrip::Build(Scene& scene) {
    Canvas& canvas = UiBuild::CreateCanvas(scene, "ContentError", kCanvasOrder);
    ContentErrorStrip& strip = canvas.node().AddComponent<ContentErrorStrip>();

    // Under the level's title (canvas 1080 x 1920), clear of the menu's
    // buttons at the foot and the save warning there.
    const WarningPlate plate = WarningPlate::Build(canvas.node(), {1040, 240}, {0.5f, 1}, {0, -340}, {990, 220});
    strip.banner = plate.banner;
    strip.label = plate.label;
    return strip;
}
