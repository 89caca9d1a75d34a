// The game controller's life and frame loop: set-up, the shooting cadence,
// haptics, the level choice and the event reports. The flight of the balls
// is in GameControllerFlight.cpp (its arithmetic in FlightMath), tiles and
// level end in GameControllerTiles.cpp.
#include "core/GameController.h"

#include <algorithm>

#include "cocktail/CoctailController.h"
#include "common/Saturating.h"
#include "core/GameEventSounds.h"
#include "core/CameraController.h"
#include "core/GameBall.h"
#include "core/GameEventReport.h"
#include "core/settings/GameSettings.h"
#include "core/settings/GenericExtentions.h"
#include "core/LevelBuilder.h"
#include "core/settings/PrefKeys.h"
#include "objects/GameObj.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTweens.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Node.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "ui/UIController.h"

namespace {

// A ball in flight, for the gems: they are collected only by flying balls.
bool IsBallInFly(Collider& c) {
    GameBall* ball = c.node().GetComponent<GameBall>();
    if (!ball && c.attachedRigidbody()) ball = c.attachedRigidbody()->node().GetComponent<GameBall>();
    if (!ball || ball->state != GameBall::BallState::BallInFly) return false;
    if (GameController::instance) GameController::instance->NoteGem(*ball);
    return true;
}
}  // namespace

void GameController::Awake() {
    if (!instance) instance = this;
    Time::SetTargetFrameRate(60);
    Input::SetMultiTouchEnabled(false);
    GameSettings::InitConfig();
    LevelObjectHooks::almostFinal = [] { return instance && instance->almostFinal; };
    LevelObjectHooks::isBallInFly = IsBallInFly;
}

void GameController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameController::Start() {
    Variables();
    ready_ = true;
    if (uiController) uiController->RefreshPlayControl();
}

void GameController::Variables() {
    uiController = UIController::instance;
    coctailController = CoctailController::instance;
    textPool.Setup();
    FadeLines(1, 0.5f);
    shootSpeed = GameSettings::shootSpeed;
    const int levelN = GetLevelPrefabN();
    const int counter = GetLevelCounter();
    // A fixed template (--level N) is at least level N + 1, its place in a
    // first run through the levels, so the label never claims "LEVEL 1".
    const int shown = std::max(counter, LevelBuilder::instance->levelFixed);
    if (uiController) uiController->SetLevel(SaturatingAdd(shown, 1));
    LevelBuilder::instance->BuildLevel(levelN);
    SetupPoints(nullptr, 0);
}

void GameController::GameStart() {
    if (!ready_) return;
    gameStarted = true;
    coctailController->InitCoctailController(coctailController->GetCoctailN());
    hasShuffle = coctailController->ingredientsID.size() != 1;
    LevelBuilder::instance->CreateBalls(curGameObjs[0]->point->Position(), gameBalls);
    for (size_t i = 0; i < gameBalls.size(); ++i) gameBalls[i]->index = int(i);
    if (hasShuffle) GenericExtentions::Shuffle(gameBalls);
    RenderSettings::Current().fog = true;
    cameraController->GameStarts();
    FrameCurrentTile();
    // The touch that started play counts as held until the next release.
    pressed = true;
}

void GameController::Update() {
    // Before the first touch only the menu camera moves; paused, nothing.
    if (!gameStarted) {
        if (cameraController) cameraController->UPD();
        return;
    }
    if (paused) return;
    // The frame's time and the HUD advance; after the level, nothing more.
    delta = Time::deltaTime();
    gameTime += delta;
    if (uiController) uiController->UPD(delta);
    if (gameState == GameState::GameOver) return;
    // Touch edges: a press wins over a release in the same frame.
    if (Input::PointerWentDown()) {
        pressed = true;
        curShootTime = 0;
        if (linesMaterial) Tweens::Kill(*linesMaterial);
        FadeLines(0, 0.5f);
    } else if (Input::PointerWentUp()) {
        pressed = false;
        curShootBalls = 0;
        shootSpeed = GameSettings::shootSpeed;
    }
    // Shoot while held, move the flying balls, and complete the tile once
    // none flies or waits; after the last tile the frame ends here.
    if (pressed) Shoot();
    if (!BallPass()) {
        GameTileComplited();
        if (curGameObjs.empty()) return;
    }
    // The preview arcs of the current tile, then the camera.
    CheckTrajectoryLines();
    cameraController->UPD();
}

void GameController::Shoot() {
    if (curShootTime + shootSpeed > gameTime) return;
    curShootTime = gameTime;
    if (GameSettings::tapToShoot && curShootBalls != 0) return;
    for (size_t i = 0; i < gameBalls.size(); ++i) {
        if (gameBalls[i]->state != GameBall::BallState::BallInBasket) continue;
        curShootBalls += 1;
        if (curShootBalls == 5) {
            curShootBalls = 0;
            shootSpeed = std::max(shootSpeed - 0.03f, 0.04f);
        }
        Vibrate(HapticsService::ImpactType::Light, false);
        ReportBall(GameEvent::Kind::Shot, gameBalls[i]->index, GameEventReport::PieceIndex(&curGameObjs[0]->node()));
        SetupBall(int(i), false);
        cameraController->CameraShakeShoot();
        return;
    }
}

void GameController::Vibrate(HapticsService::ImpactType type, bool important) {
    if (gameTime >= tapticTime + tapticDelay || important) {
        tapticTime = gameTime;
        HapticsService::Current().Impact(type);
    }
}

void GameController::FadeLines(float alpha, float duration) {
    if (!linesMaterial) return;
    MaterialTweens::ColorTo(*linesMaterial, Color(1, 1, 1, alpha), duration);
}

int GameController::GetLevelPrefabN() const { return Prefs::GetInt(PrefKeys::levelN, 0); }

void GameController::NextLevelPrefab() {
    const int n = Prefs::GetInt(PrefKeys::levelN, 0);
    if (n >= 10) Prefs::SetInt(PrefKeys::levelN, 10 + Random::Range(0, 12));
    else Prefs::SetInt(PrefKeys::levelN, n + 1);
}

int GameController::GetLevelCounter() const { return Prefs::GetInt(PrefKeys::levelCounter, 0); }

void GameController::IncreaseLevelCounter() { Prefs::SetInt(PrefKeys::levelCounter, SaturatingAdd(GetLevelCounter(), 1)); }

// Event reports: each event plays its sound; GameEventReport builds the
// record, and the controller adds its game time, the tile and the survivors.
void GameController::ReportBall(GameEvent::Kind kind, int ball, int object) {
    PlayEventSound(kind, false, shootSpeed);
    if (GameEventSink* sink = GameEventOutput::Current().sink)
        sink->OnGameEvent(GameEventReport::OfBall(kind, gameTime, ball, object));
}

void GameController::ReportTileEnd(GameEvent::Kind kind, int object) {
    PlayEventSound(kind, GetBallsAmount() >= 1, shootSpeed);
    if (GameEventSink* sink = GameEventOutput::Current().sink)
        sink->OnGameEvent(GameEventReport::OfTileEnd(kind, gameTime, curGameTileIndex - 1, GetBallsAmount(), object));
}

void GameController::NoteRemoval(const GameBall& ball, const Node* hit) {
    ReportBall(GameEvent::Kind::Removed, ball.index, GameEventReport::PieceIndex(hit));
}

void GameController::NoteGem(const GameBall& ball) {
    gemsCollected += 1;
    // Which gem marker is only worth finding when someone records events.
    const LevelBuilder* builder = LevelBuilder::instance;
    const bool recorded = GameEventOutput::Current().sink != nullptr;
    ReportBall(GameEvent::Kind::Gem, ball.index,
               recorded && builder ? builder->GemMarkerNear(ball.node().Position()) : -1);
}
