/*
 * Runs a fold-out strip whose open state lives in settingsOpened, while the two switches live in
 * the preferences and are read back at each enable. A gear tap flips the flag and starts the
 * matching tweens; the instant close sets the closed state directly. The switch handlers flip a
 * flag, raise its event, store it and redraw the icons. Build wires the pointers on an inactive
 * node and activates it last, so OnEnable works on the complete strip.
 */
#include "ui/UISettings.h"

#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Node.h"
#include "platform/services/HapticsService.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiTweens.h"
#include "ui/InfoPanel.h"
#include "ui/UIButton.h"

namespace {

UIRect* RectOf(UIImage* img) { return img ? img->node().GetComponent<UIRect>() : nullptr; }

// Hides or shows the button an icon belongs to.
void SetButtonShown(UIImage* icon, bool shown) {
    // The parent is switched rather than the icon, because the button's clear hit area sits there
    // and would go on taking taps.
    if (icon && icon->node().parent()) icon->node().parent()->SetActive(shown);
}

}  // namespace

void UISettings::OnEnable() {
    // A key not stored yet reads as 0, so both sound and vibration start switched on.
    soundMuted = Prefs::GetInt(PrefKeys::kSoundMuted, 0) == 1;
    vibroMuted = Prefs::GetInt(PrefKeys::kVibroMuted, 0) == 1;
    HapticsService::Current().SetEnabled(!vibroMuted);
    settingsOpened = false;
    CloseSettingsInstant();
}

void UISettings::OnDisable() { HideNote(); }

void UISettings::SettingsPressed() {
    if (settingsOpened) {
        // The flag changes at the tap, not when the animation ends, so a second tap mid-way
        // already asks for the opposite.
        settingsOpened = false;
        CloseSettings();
    } else {
        settingsOpened = true;
        OpenSettings();
    }
}

void UISettings::HideButtons() {
    for (UIImage* icon : {vibroImg, soundImg, restoreImg, infoImg}) SetButtonShown(icon, false);
    HideNote();
}

void UISettings::CloseSettingsInstant() {
    HideButtons();
    // An open or close still running (the strip was hidden mid-way) would
    // otherwise carry on after the jump.
    if (UIRect* bg = RectOf(bgImg)) {
        Tweens::Kill(bg->node());
        bg->SetSizeDelta(kClosedSize);
    }
    if (settimgsImg) {
        Tweens::Kill(settimgsImg->node());
        settimgsImg->node().SetLocalEulerAngles({0, 0, kClosedGearZ});
    }
}

void UISettings::OpenSettings() {
    if (UIRect* bg = RectOf(bgImg)) UiTweens::SizeDelta(*bg, kOpenSize, kGrowSeconds).SetEase(Ease::Linear);
    if (settimgsImg)
        Tweens::LocalRotate(settimgsImg->node(), {0, 0, kOpenGearZ}, kGearSeconds).SetEase(Ease::OutBack);
    // Paired by index with the icons, top button first. The last fade starts at 0.2 s, when the
    // strip has reached full height, and ends at 0.5 s.
    const float delays[] = {0.05f, 0.1f, 0.15f, 0.2f};
    UIImage* icons[] = {vibroImg, soundImg, restoreImg, infoImg};
    for (int i = 0; i < 4; ++i)
        if (icons[i]) AppearImg(*icons[i], delays[i]);
    UpdateSettings();
}

void UISettings::CloseSettings() {
    // The buttons vanish at once while the background takes 0.2 s to shrink, so none is left
    // hanging below the shorter strip.
    HideButtons();
    if (UIRect* bg = RectOf(bgImg)) UiTweens::SizeDelta(*bg, kClosedSize, kGrowSeconds).SetEase(Ease::OutSine);
    if (settimgsImg)
        Tweens::LocalRotate(settimgsImg->node(), {0, 0, kClosedGearZ}, kGearSeconds).SetEase(Ease::OutBack);
}

void UISettings::AppearImg(UIImage& img, float delay) {
    SetButtonShown(&img, true);
    // A fade left from an earlier opening has to go before the colour is reset, or it would keep
    // writing alpha over the new start.
    Tweens::Kill(img.node());
    img.color = zeroColor;
    UiTweens::Fade(img, 1, kAppearSeconds).SetDelay(delay);
}

void UISettings::UpdateSettings() {
    if (vibroImg) vibroImg->sprite = vibroSpr[vibroMuted ? 1 : 0];
    if (soundImg) soundImg->sprite = soundSpr[soundMuted ? 1 : 0];
}

void UISettings::SoundPressed() {
    soundMuted = !soundMuted;
    // The event goes out before the preference is written, so a subscriber must use the value it
    // is handed: the stored one is still the old one.
    SoundMuted.Raise(soundMuted);
    Prefs::SetInt(PrefKeys::kSoundMuted, soundMuted ? 1 : 0);
    UpdateSettings();
}

void UISettings::VibroPressed() {
    vibroMuted = !vibroMuted;
    VibroMuted.Raise(vibroMuted);
    Prefs::SetInt(PrefKeys::kVibroMuted, vibroMuted ? 1 : 0);
    HapticsService::Current().SetEnabled(!vibroMuted);
    UpdateSettings();
}

void UISettings::InfoPressed() {
    if (infoPanel) infoPanel->Open();
}

void UISettings::RestorePressed() {
    if (!restoreNote) return;
    restoreNote->node().SetActive(true);
    // A repeated press restarts the wait: pressed at 0 s and again at 1.5 s, the note hides at 3.5
    // s, where the first wait would have hidden it at 2 s.
    if (noteRoutine_) StopRoutine(noteRoutine_);
    noteRoutine_ = StartRoutine(HideNoteLater());
}

Routine UISettings::HideNoteLater() {
    co_await WaitSeconds{kNoteSeconds};
    // The routine clears its own id as it finishes, so a later press or HideNote does not try to
    // stop one that has ended.
    noteRoutine_ = 0;
    if (restoreNote) restoreNote->node().SetActive(false);
}

void UISettings::HideNote() {
    if (noteRoutine_) StopRoutine(noteRoutine_);
    noteRoutine_ = 0;
    if (restoreNote) restoreNote->node().SetActive(false);
}

namespace {

constexpr Color kPlate(0.1f, 0.08f, 0.2f, 0.38f);
constexpr Color kNotePlate(0.1f, 0.08f, 0.2f, 0.75f);

// Canvas units. The strip hangs from the upper left corner, clear of the
// level label (top centre) and the gem counter (top right); the four
// buttons sit under the gear, one strip width apart.
constexpr Vec2 kAnchorPos{116, -40};  // the strip's top centre, from the upper left corner
constexpr float kCell = 152;
constexpr float kFirstButtonY = -236;  // centre, from the strip's top
constexpr Vec2 kButtonSize{140, 140};
constexpr Vec2 kIconSize{96, 96};

UIRect& TopRect(Node& parent, const char* name, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    UIRect& r = UiBuild::CreateRect(parent, name, {}, size);
    // Both anchors sit at the parent's top centre, so a negative y in `pos` moves down from the
    // parent's top edge.
    r.SetAnchors({0.5f, 1}, {0.5f, 1});
    r.SetPivot(pivot);
    r.SetAnchoredPosition(pos);
    return r;
}

UIImage& Icon(UIRect& button, const char* sprite, Vec2 size) {
    UIRect& r = UiBuild::CreateRect(button.node(), "icon", {}, size);
    UIImage& image = r.node().AddComponent<UIImage>();
    image.sprite = sprite;
    // Touches must land on the button's own rectangle, which is larger than the icon, so the icon
    // stays out of hit testing.
    image.raycastTarget = false;
    return image;
}

// A square button with a clear hit area and a white icon that a press squeezes.
UIButton& IconButton(Node& parent, const char* name, Vec2 pos, Vec2 size, const char* sprite, Vec2 iconSize,
                     UIImage*& icon) {
    UIRect& r = TopRect(parent, name, pos, size);
    r.node().AddComponent<UIImage>().color = Color::Clear();
    icon = &Icon(r, sprite, iconSize);
    UIButton& button = r.node().AddComponent<UIButton>();
    button.scaleObjects = {icon->node().GetComponent<UIRect>()};
    return button;
}

}  // namespace

UISettings& UISettings::Build(Node& parent, const GameInfo& info) {
    UIRect& root = UiBuild::CreateRect(parent, "settings", {}, kClosedSize);
    root.SetAnchors({0, 1}, {0, 1});
    root.SetPivot({0.5f, 1});
    root.SetAnchoredPosition(kAnchorPos);
    // Wired while inactive: the first OnEnable sees every reference.
    root.node().SetActive(false);
    UISettings& s = root.node().AddComponent<UISettings>();

    // A child of its own, so growing it leaves the root's size and the buttons anchored to it
    // alone. The top pivot makes it grow downwards only, and being built first puts it beneath the
    // buttons.
    UIRect& bg = TopRect(root.node(), "strip", {0, 0}, kClosedSize, {0.5f, 1});
    s.bgImg = &bg.node().AddComponent<UIImage>();
    s.bgImg->sprite = "panel";
    s.bgImg->color = kPlate;  // takes touches: a tap between the buttons does not start play

    // These four arrays share one index. A further button needs an entry in each, and in the icon
    // lists of HideButtons and OpenSettings.
    UIImage** icons[] = {&s.vibroImg, &s.soundImg, &s.restoreImg, &s.infoImg};
    UIButton** buttons[] = {&s.vibroBtn, &s.soundBtn, &s.restoreBtn, &s.infoBtn};
    const char* names[] = {"vibro", "sound", "restore", "info"};
    const char* sprites[] = {"vibration_on", "sound_on", "restore", "info"};
    // The centres fall at -236, -388, -540 and -692; the last button ends at -762, inside the open
    // strip's 804.
    for (int i = 0; i < 4; ++i)
        *buttons[i] = &IconButton(root.node(), names[i], {0, kFirstButtonY - kCell * float(i)}, kButtonSize,
                                  sprites[i], kIconSize, *icons[i]);
    s.vibroBtn->onClick.Subscribe([&s] { s.VibroPressed(); });
    s.soundBtn->onClick.Subscribe([&s] { s.SoundPressed(); });
    s.restoreBtn->onClick.Subscribe([&s] { s.RestorePressed(); });
    s.infoBtn->onClick.Subscribe([&s] { s.InfoPressed(); });

    // Centred at -76, the gear fills the top 152 units, exactly the closed strip. HideButtons
    // leaves it out, so it can still be tapped when the rest is folded away.
    UIButton& gear = IconButton(root.node(), "gear", {0, -kCell / 2}, {kCell, kCell}, "gear", {112, 112}, s.settimgsImg);
    gear.onClick.Subscribe([&s] { s.SettingsPressed(); });

    // The note beside the restore button.
    UIRect& note = TopRect(root.node(), "restoreNote", {kCell / 2 + 250, kFirstButtonY - 2 * kCell}, {460, 100});
    // The note is centred at x = 76 + 250 = 326, so its left edge is at 96, clear of the button's
    // right edge at 70; its y of -540 is the restore button's row.
    UIImage& plate = note.node().AddComponent<UIImage>();
    plate.sprite = "panel";
    plate.color = kNotePlate;
    plate.raycastTarget = false;
    UIText& text = UiBuild::CreateStretchedRect(note.node(), "label").node().AddComponent<UIText>();
    text.text = "NOTHING TO RESTORE";
    text.fontSize = 40;
    text.wrap = false;
    note.node().SetActive(false);
    s.restoreNote = &note;

    s.infoPanel = &InfoPanel::Build(parent, info);
    root.node().SetActive(true);
    return s;
}
