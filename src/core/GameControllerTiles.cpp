// Tile completion and level end.
#include <cmath>
#include <cstdio>
#include <vector>

#include "cocktail/CoctailController.h"
#include "core/CameraController.h"
#include "core/GameBall.h"
#include "core/GameController.h"

#include <cmath>
#include "core/GameEventReport.h"
#include "core/settings/GenericExtentions.h"
#include "core/LevelBuilder.h"
#include "objects/Basket.h"
#include "objects/Finish.h"
#include "objects/GameObj.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "ui/UIController.h"

// Asks the level builder for the tile that begins at sp and refills curGameObjs with it. Passing
// the level's last object leaves the list empty, and that empty list is what switches the game
// state to GameOver. Progress is read from sp itself, so it shows where the new tile starts.
void GameController::SetupPoints(GameObj* sp, int i) {
    LevelBuilder& builder = *LevelBuilder::instance;
    if (uiController) uiController->SetProgress(builder.GetProgress(sp));
    builder.SetupPoints(curGameObjs, sp, i);
    if (curGameObjs.empty()) gameState = GameState::GameOver;
}

// Hands the camera the tile's climb and its ground distance separately, measured from the first
// object to the last. From (0, 1, 0) to (3, 2, 4) that is a climb of 1 and a distance of 5. A
// single object has no span, so the camera is then left as it is.
void GameController::FrameCurrentTile() {
    if (!cameraController || curGameObjs.size() < 2) return;
    const Vec3 from = curGameObjs.front()->node().Position();
    const Vec3 to = curGameObjs.back()->node().Position();
    cameraController->FrameTile(to.y - from.y, std::hypot(to.x - from.x, to.z - from.z));
}

const Node* GameController::LevelRoot() const {
    return LevelBuilder::instance ? LevelBuilder::instance->levelGO : nullptr;
}

int GameController::GetBallsAmount() const {
    int n = 0;
    for (const GameBall* ball : gameBalls)
        if (ball->state != GameBall::BallState::BallRemoved) ++n;
    return n;
}

void GameController::GameTileComplited() {
    // The object that ended the tile starts the next one; a basket there
    // starts shrinking back at once.
    curGameTileIndex += 1;
    // Taken before SetupPoints, which clears and refills curGameObjs; after the final tile the
    // list is empty and back() would have nothing to return.
    GameObj* last = curGameObjs.back();
    if (auto* basket = dynamic_cast<Basket*>(last)) basket->sizeUpDelay = 0.01f;
    SetupPoints(last, curGameTileIndex);
    const int n = GetBallsAmount();
    Node& rig = cameraController->node();
    // A reference, so the writes to rotation below change the camera controller's own value and
    // not just the tween's target.
    Vec3& rotation = cameraController->rotation;

    if (LevelBuilder::instance->isFinal()) {
        // The level ends: the rig pulls up and back.
        ReportTileEnd(GameEvent::Kind::TileComplete, GameEventReport::PieceIndex(&last->node()));
        // Both endings measure from this one position: the rig goes to (0, 2, 2) from it when
        // balls survive and to (0, 5, 2) when none do.
        const Vec3 at = rig.Position();
        Tweens::Move(rig, at + Vec3(0, 0, 2) + Vec3(0, 2, 0), 0.9f).SetEase(Ease::InCirc).SetDelay(0.6f);
        rotation.x = 0;
        Tweens::Rotate(rig, rotation, 0.9f).SetEase(Ease::InCirc).SetDelay(0.6f);
        if (n >= 1) {
            EndLevel();
            if (uiController) uiController->EndLevel();
        } else {
            rotation.x = -10;
            // Drops the two tweens begun above for either outcome, so they don't compete with the
            // higher, sooner pair that follows.
            Tweens::Kill(rig);
            Tweens::Rotate(rig, rotation, 0.9f).SetEase(Ease::InCirc).SetDelay(0.3f);
            Tweens::Move(rig, at + Vec3(0, 0, 2) + Vec3(0, 5, 0), 0.9f).SetEase(Ease::InCirc).SetDelay(0.3f);
            coctailController->SettleZeroAmount();
            RenderSettings::Current().fog = false;
            if (uiController) uiController->FailedLevel();
        }
        ReportTileEnd(GameEvent::Kind::LevelEnd);
        return;
    }

    // On to the next tile.
    ReportTileEnd(GameEvent::Kind::TileComplete, GameEventReport::PieceIndex(&last->node()));
    // Judges the tile just finished, so it has to run before flawless is set back to true for the
    // next one.
    if (n >= 1 && flawless && uiController) uiController->SetFeedbackLabel();
    flawless = true;
    almostFinal = curGameObjs.back()->type == GameObj::ObjectType::Finish;
    if ((GetLevelCounter() > 0 || almostFinal) && uiController) uiController->EnableTutorial(false);
    if (!curGameObjs.empty()) {
        Tweens::Kill(rig);
        Tweens::Move(rig, curGameObjs[0]->node().Position(), 1).SetEase(Ease::InOutExpo);
        if (almostFinal) {
            // The cast relies on almostFinal, which is true only when this same object has the
            // type Finish.
            static_cast<Finish*>(curGameObjs.back())->GameStarts();
            cameraController->FrameFinish();
            rotation.x = 30;
            Tweens::Rotate(rig, rotation, 1).SetEase(Ease::InOutExpo);
        } else {
            FrameCurrentTile();
        }
    }
    HapticsService::Current().Notification(HapticsService::NotificationType::Success);
    // Arrived balls wait again; layer and gravity already match.
    for (GameBall* ball : gameBalls)
        if (ball->state == GameBall::BallState::BallComplited) ball->state = GameBall::BallState::BallInBasket;
    pressed = false;
    // Stops a tween still running on the shared line material before FadeLines starts.
    if (linesMaterial) Tweens::Kill(*linesMaterial);
    FadeLines(1, 3);
    if (hasShuffle) GenericExtentions::Shuffle(gameBalls);
}

// Counts the surviving balls per ingredient slot and hands the totals to the cocktail. The amounts
// run parallel to ingredientsID: with ids {4, 7} and balls 4, 4 and 7, one of the 4s removed, the
// result is {1, 1}.
void GameController::EndLevel() {
    const std::vector<int>& ids = coctailController->ingredientsID;
    std::vector<int> amount(ids.size(), 0);
    for (const GameBall* ball : gameBalls) {
        if (ball->state == GameBall::BallState::BallRemoved) continue;
        bool added = false;
        for (size_t s = 0; s < ids.size(); ++s)
            if (ids[s] == ball->ballID) {
                amount[s] += 1;
                added = true;
            }
        // A ball whose kind is in no slot is logged and left out of the totals; the level still
        // ends.
        if (!added) std::fprintf(stderr, "Didn't added!\n");
    }
    coctailController->SettleAmount(amount);
}
