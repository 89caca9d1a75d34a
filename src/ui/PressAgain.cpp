#include "ui/PressAgain.h"

#include "core/settings/GameSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "ui/TutorialLevels.h"
#include "ui/UIController.h"

void PressAgain::Start() {
    if (readPlay) seenTile_ = readPlay().tile;
}

void PressAgain::Update() {
    if (!ui || !ui->tutorial || !readPlay) return;
    const Play play = readPlay();
    if (!play.started) return;
    if (shown_ && (play.pressed || play.over)) Hide();
    if (play.tile == seenTile_) return;
    seenTile_ = play.tile;
    // A tile just completed: the controller let go of the press. A press in
    // the same frame came before the completion and does not count.
    if (tutorialLevel && !shown_ && !play.over && !play.pressed && play.ballsLeft > 0) Show();
}

void PressAgain::Show() {
    Node& plate = ui->tutorial->node();
    hintWasShown_ = plate.activeSelf();
    plate.SetActive(true);
    if (ui->tutorialText) ui->tutorialText->text = GameSettings::tapToShoot ? kTapText : kHoldText;
    // A small pop, so a hint that stayed up is seen to change.
    plate.localScale = Vec3::One() * 0.85f;
    Tweens::Scale(plate, 1.0f, 0.35f).SetEase(Ease::OutBack);
    shown_ = true;
}

void PressAgain::Hide() {
    shown_ = false;
    ui->EnableTutorial(hintWasShown_);
}

PressAgain& PressAgain::Build(UIController& ui, Play (*readPlay)()) {
    PressAgain& reminder = ui.node().AddComponent<PressAgain>();
    reminder.ui = &ui;
    reminder.readPlay = readPlay;
    reminder.tutorialLevel = TutorialLevels::Current();
    return reminder;
}
