/*
 * Builds a grid of keys over the game and ties each to a menu method or an added action. Opening
 * and closing swap the panel with its opener and set the pause flag on the game controller. A
 * nudge changes the camera controller's target first and then copies that target onto the scene
 * node, so the easing has no distance left to cover. Build sets `cameraCtrl`, which the nudges
 * need, and the camera must outlive the menu.
 */
#include "core/DebugMenu.h"

#include <functional>

#include "core/CameraController.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "ui/UIButton.h"

void DebugMenu::SetPaused(bool on) {
    // With no controller there is nothing to pause, and the panel still opens and closes.
    if (GameController::instance) GameController::instance->paused = on;
}

void DebugMenu::Open() {
    if (debugPanel) debugPanel->SetActive(true);
    if (openButton) openButton->SetActive(false);
    SetPaused(true);
}

void DebugMenu::Close() {
    if (debugPanel) debugPanel->SetActive(false);
    if (openButton) openButton->SetActive(true);
    SetPaused(false);
}

void DebugMenu::Up() {
    // There is no clamp, so repeated presses keep adding: with the default step a pitch of 42 goes
    // to 44, then 46.
    cameraCtrl->rotation.x += stepY;
    ApplyRotation();
}

void DebugMenu::Down() {
    cameraCtrl->rotation.x -= stepY;
    ApplyRotation();
}

void DebugMenu::Left() {
    cameraCtrl->rotation.y += stepX;
    ApplyRotation();
}

void DebugMenu::Right() {
    cameraCtrl->rotation.y -= stepX;
    ApplyRotation();
}

void DebugMenu::Far() {
    // The camera sits at negative z, behind the rig, so subtracting moves it away: -4.0 becomes
    // -4.1 with the default step.
    cameraCtrl->position.z -= stepFar;
    ApplyPosition();
}

void DebugMenu::Near() {
    cameraCtrl->position.z += stepFar;
    ApplyPosition();
}

void DebugMenu::TransferPlus() {
    cameraCtrl->position.y += stepPosY;
    ApplyPosition();
}

void DebugMenu::TransferMinus() {
    cameraCtrl->position.y -= stepPosY;
    ApplyPosition();
}

void DebugMenu::Restart() { Engine::Current().scenes().LoadSceneAsync(kGameSceneIndex); }

void DebugMenu::ApplyRotation() { cameraCtrl->node().SetEulerAngles(cameraCtrl->rotation); }

void DebugMenu::ApplyPosition() {
    // Without a `cameraTR` the new target is still kept; only the immediate move is skipped.
    if (cameraCtrl->cameraTR) cameraCtrl->cameraTR->localPosition = cameraCtrl->position;
}

namespace {

constexpr Color kPlate(0.05f, 0.05f, 0.08f, 0.7f);
constexpr Color kKey(1, 1, 1, 0.85f);
constexpr Color kKeyText(0.1f, 0.08f, 0.2f);
constexpr Vec2 kKeySize{170, 96};
// Used both between keys and as the panel's border, so the size and the key positions below must
// count it alike.
constexpr float kGap = 14;
constexpr float kMargin = 30;
constexpr int kColumns = 3;
constexpr int kCanvasOrder = 100;  // above every other canvas of the game

// Anchors and pivot are all at the lower left, so `lowerLeft` is the distance between the parent's
// corner and the key's. The caller subscribes the handler and so picks press or click.
UIButton& Key(Node& parent, const char* label, Vec2 lowerLeft) {
    UIRect& r = UiBuild::CreateRect(parent, label, {}, kKeySize);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition(lowerLeft);
    UIImage& image = r.node().AddComponent<UIImage>();
    image.sprite = "button";
    image.color = kKey;
    UIText& text = UiBuild::CreateStretchedRect(r.node(), "label").node().AddComponent<UIText>();
    text.text = label;
    text.fontSize = 38;
    text.color = kKeyText;
    text.wrap = false;
    UIButton& button = r.node().AddComponent<UIButton>();
    button.scaleObjects = {&r};
    return button;
}

}  // namespace

DebugMenu& DebugMenu::Build(Scene& scene, CameraController& camera) {
    Canvas& canvas = UiBuild::CreateCanvas(scene, "DebugMenu", kCanvasOrder);
    DebugMenu& menu = canvas.node().AddComponent<DebugMenu>();
    menu.cameraCtrl = &camera;

    // The opener goes down on the press, not the release: play is paused
    // before the game's own frame sees the touch, so it never shoots.
    UIButton& opener = Key(canvas.node(), "DEBUG", {kMargin, kMargin});
    opener.onPointerDown.Subscribe([&menu] { menu.Open(); });
    menu.openButton = &opener.node();

    struct Control {
        const char* label;
        void (DebugMenu::*action)();
    };
    // The order here is the order on screen, three to a row from the top.
    const Control controls[] = {
        {"CLOSE", &DebugMenu::Close}, {"RESTART", &DebugMenu::Restart}, {"UP", &DebugMenu::Up},
        {"LEFT", &DebugMenu::Left},   {"DOWN", &DebugMenu::Down},       {"RIGHT", &DebugMenu::Right},
        {"FAR", &DebugMenu::Far},     {"NEAR", &DebugMenu::Near},       {"Y+", &DebugMenu::TransferPlus},
        {"Y-", &DebugMenu::TransferMinus},
    };
    // Read once, here: an action added after Build gets no key.
    const std::vector<DebugMenuActions::Action>& extra = DebugMenuActions::Current().actions;
    const int count = int(std::size(controls) + extra.size());
    // Rounds up, so a part-filled row gets its full height: 10 keys make (10 + 2) / 3 = 4 rows.
    const int rows = (count + kColumns - 1) / kColumns;
    const Vec2 size{kColumns * kKeySize.x + (kColumns + 1) * kGap, rows * kKeySize.y + (rows + 1) * kGap};
    // The panel covers the opener, so an open menu is closed from inside it.
    UIRect& panel = UiBuild::CreateRect(canvas.node(), "panel", {}, size);
    panel.SetAnchors({0, 0}, {0, 0});
    panel.SetPivot({0, 0});
    // Shifted by one gap so that the bottom left key lands exactly on the opener: 30 - 14 + 14 =
    // 30.
    panel.SetAnchoredPosition({kMargin - kGap, kMargin - kGap});
    UIImage& plate = panel.node().AddComponent<UIImage>();
    plate.sprite = "panel";
    plate.color = kPlate;
    for (int i = 0; i < count; ++i) {
        const int row = i / kColumns, column = i % kColumns;
        // Row 0 is the top one while y grows upward, hence the flip: with 4 rows, key 4 (row 1,
        // column 1) sits at x = 14 + 184 = 198, y = 14 + 2 * 110 = 234.
        const Vec2 at{kGap + float(column) * (kKeySize.x + kGap), kGap + float(rows - 1 - row) * (kKeySize.y + kGap)};
        if (i < int(std::size(controls))) {
            auto action = controls[i].action;
            Key(panel.node(), controls[i].label, at).onClick.Subscribe([&menu, action] { (menu.*action)(); });
        } else {
            const std::function<void()>& run = extra[size_t(i) - std::size(controls)].run;
            // Captures a copy of the function, so the key does not depend on the action list
            // staying unchanged.
            Key(panel.node(), extra[size_t(i) - std::size(controls)].label.c_str(), at).onClick.Subscribe([run] { run(); });
        }
    }
    panel.node().SetActive(false);
    menu.debugPanel = &panel.node();
    return menu;
}
