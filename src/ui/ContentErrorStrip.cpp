#include "ui/ContentErrorStrip.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"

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
    UIRect& plate = UiBuild::CreateRect(canvas.node(), "banner", {}, {1040, 240});
    plate.SetAnchors({0.5f, 1}, {0.5f, 1});
    plate.SetAnchoredPosition({0, -340});
    UIImage& back = plate.node().AddComponent<UIImage>();
    back.sprite = "panel";
    back.color = Color(0.45f, 0.05f, 0.1f, 0.85f);
    back.raycastTarget = false;  // play goes on under it

    UIRect& text = UiBuild::CreateRect(plate.node(), "label", {}, {990, 220});
    UIText& label = text.node().AddComponent<UIText>();
    label.fontSize = 38;
    label.color = Color::White();

    strip.banner = &plate.node();
    strip.label = &label;
    plate.node().SetActive(false);
    return strip;
}
