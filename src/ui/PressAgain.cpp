#include "ui/PressAgain.h"

#include <cmath>

#include "common/Mathf.h"
#include "core/settings/GameSettings.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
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
    if (shown_) Breathe();
    if (play.tile == seenTile_) return;
    seenTile_ = play.tile;
    // A tile just completed: the controller let go of the press. A press in
    // the same frame came before the completion and does not count.
    if (!shown_ && !play.over && !play.pressed && play.ballsLeft > 0) Show();
}

void PressAgain::Show() {
    Node& plate = ui->tutorial->node();
    hintWasShown_ = plate.activeSelf();
    plate.SetActive(true);
    if (ui->tutorialText) ui->tutorialText->text = GameSettings::tapToShoot ? kTapText : kHoldText;
    shown_ = true;
    shownFor_ = 0;
}

void PressAgain::Breathe() {
    // The plate swells and settles while it waits, so a hint that stayed up
    // is seen to ask something new; worked out per frame, it allocates nothing.
    shownFor_ = std::fmod(shownFor_ + Time::deltaTime(), kBreathSeconds);
    const float swell = 0.5f - 0.5f * std::cos(2 * Mathf::PI * shownFor_ / kBreathSeconds);
    ui->tutorial->node().localScale = Vec3::One() * (1 + kBreathScale * swell);
}

void PressAgain::Hide() {
    shown_ = false;
    ui->tutorial->node().localScale = Vec3::One();
    ui->EnableTutorial(hintWasShown_);
}

PressAgain* PressAgain::Build(UIController& ui, Play (*readPlay)()) {
    if (!TutorialLevels::Current()) return nullptr;
    PressAgain& reminder = ui.node().AddComponent<PressAgain>();
    reminder.ui = &ui;
    reminder.readPlay = readPlay;
    return &reminder;
}
