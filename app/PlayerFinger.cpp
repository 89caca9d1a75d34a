/*
 * Plays level after level by queueing pointer events ahead of each frame. BeforeFrame acts on the
 * first case that applies: finish a button tap, let the InputPolicy play the level, lift the
 * finger after it, serve the chest room, or tap an end button. A button tap spans two calls,
 * pressed in one and released in the next, after which TakeTapped reports it. The chest room and
 * the end buttons share one settling counter.
 */
#include "PlayerFinger.h"

#include "core/GameController.h"
#include "customize/ChestRoom.h"
#include "customize/ChestRoomBtn.h"
#include "platform/input/InputState.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIRect.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

Node* FindUiNode(const std::string& name) {
    const UIController* ui = UIController::instance;
    if (!ui || !ui->node().parent()) return nullptr;
    return ui->node().parent()->Find(name);
}

bool Tappable(const Node* button) {
    if (!button || !button->activeInHierarchy()) return false;
    const UIButton* b = button->GetComponent<UIButton>();
    // The scale test holds off a button that is still growing; 0.95 rather than 1 leaves some
    // tolerance.
    return b && b->enabled() && b->IsInteractable() && button->localScale.x > 0.95f;
}

Vec2 ScreenCentre(const Node& node) {
    const UIRect* rect = node.GetComponent<UIRect>();
    const Rect2 r = rect ? rect->WorldRect() : Rect2{};
    return Canvas::CanvasToScreen((r.min + r.max) * 0.5f);
}

void PlayerFinger::Tap(InputState& input, const char* name, Vec2 at) {
    input.Queue({PointerEvent::Kind::Down, at, 0});
    pressed_ = name;
    pressedAt_ = at;
}

std::string PlayerFinger::TakeTapped() {
    std::string t;
    // The swap empties the member, so a second call for the same tap returns an empty string.
    t.swap(tapped_);
    return t;
}

bool PlayerFinger::SettledTap(InputState& input, const char* name, const Node& button) {
    // The count belongs to one button: a different target starts again from 0.
    if (&button != waitingFor_) {
        waitingFor_ = &button;
        readyFrames_ = 0;
    }
    // With `settleFrames` at 30, the tap falls on the 30th frame counted for this button.
    if (++readyFrames_ < settleFrames) return false;
    waitingFor_ = nullptr;
    Tap(input, name, ScreenCentre(button));
    return true;
}

bool PlayerFinger::ChestRoomTap(InputState& input) {
    const ChestRoom* room = ChestRoom::instance;
    if (!room || !room->node().activeInHierarchy()) return false;
    // Every key opens the next closed chest; with none left, the room is
    // declined (the scripted player watches no advertisement for keys).
    const Node* target = nullptr;
    const char* name = "chest";
    if (room->curKeys > 0) {
        // The index is bounded by both lists, and a chest without a button is passed over.
        for (size_t i = 0; i < room->btns.size() && i < room->chestState.size(); ++i)
            if (room->chestState[i] == 0 && room->btns[i]) {
                target = &room->btns[i]->node();
                break;
            }
    }
    // Reached without keys, and also when keys are left but no closed chest was found.
    if (!target) {
        target = room->noBtn;
        name = "chest_room_no";
    }
    if (target && target->activeInHierarchy()) SettledTap(input, name, *target);
    return true;  // the room covers the screen: nothing else can be tapped
}

void PlayerFinger::BeforeFrame(long long frame, InputState& input) {
    // A name nobody collected is dropped here, so it lasts for one frame only.
    tapped_.clear();
    if (!pressed_.empty()) {
        input.Queue({PointerEvent::Kind::Up, pressedAt_, 0});
        tapped_.swap(pressed_);
        return;
    }
    const GameController* game = GameController::instance;
    if (!game) return;  // between two scenes
    const int load = Engine::Current().scenes().LoadCount();
    if (load != levelLoad_) {
        // A new level: a fresh policy, and the finger starts lifted.
        levelLoad_ = load;
        play_ = std::make_unique<InputPolicy>(kind_);
        liftedAfterPlay_ = false;
        waitingFor_ = nullptr;
    }
    if (game->gameState != GameController::GameState::GameOver) {
        // A press before the level is ready would be ignored: wait for it.
        if (!game->ready()) return;
        if (!game->gameStarted) {
            const Node* play = FindUiNode("play");
            if (!play) return;
            // Aimed anew on each frame until the game starts, so a moving control is followed.
            // Setting `startFrame` to the current frame makes the policy act at once instead of
            // waiting for its default frame 30.
            play_->at = ScreenCentre(*play);
            play_->startFrame = frame;
        }
        play_->BeforeFrame(frame, game, input);
        return;
    }
    if (!liftedAfterPlay_) {
        liftedAfterPlay_ = true;
        // The level may end with the finger still down. It is lifted first, on a frame of its own,
        // so that the next button press begins from a raised finger.
        if (input.held()) {
            input.Queue({PointerEvent::Kind::Up, play_->at, 0});
            return;
        }
    }
    if (ChestRoomTap(input)) return;
    for (const char* name : kEndButtons) {
        const Node* button = FindUiNode(name);
        // The names are tried in order, and the first tappable one takes the frame: "claim" goes
        // before "sell" when both are ready.
        if (!Tappable(button)) continue;
        if (button != waitingFor_) {
            waitingFor_ = button;
            readyFrames_ = 0;
        }
        if (++readyFrames_ >= settleFrames) {
            waitingFor_ = nullptr;
            Tap(input, name, ScreenCentre(*button));
        }
        return;
    }
    // With no button tappable the wait is forgotten, so one that disappears and returns must
    // settle afresh.
    waitingFor_ = nullptr;
}
