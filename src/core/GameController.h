#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/ColorGradient.h"
#include "common/Quat.h"
#include "common/Vec3.h"
#include "core/ArcSineMemo.h"
#include "core/FlightMath.h"
#include "core/GameEvents.h"
#include "platform/scene/Component.h"
#include "platform/services/HapticsService.h"
#include "ui/TextPool.h"

class CameraController;
class CoctailController;
class GameBall;
class GameObj;
class LineRenderer;
class Material;
class Mesh;
class Node;
class ParticleSystem;
class UIController;

// The hub of one level's play: builds the level when the scene starts, waits
// for the UI to start play, then turns touches into a cadence of shots,
// moves every flying ball along its arc, and hands over to tile completion
// and level end. One per game scene, reachable through `instance`; every
// level is played in a freshly loaded scene, so its defaults are the start
// of every level.
class GameController : public Component {
public:
    enum class GameState : uint8_t { Wait = 0, Playing = 1, GameOver = 2 };

    static inline thread_local GameController* instance = nullptr;

    GameState gameState = GameState::Playing;
    UIController* uiController = nullptr;
    CoctailController* coctailController = nullptr;
    CameraController* cameraController = nullptr;
    float shootSpeed = 0.1f;  // current interval between two shots while held
    ParticleSystem* splashParts = nullptr;
    ParticleSystem* splashMeshParts = nullptr;
    ParticleSystem* jumpParts = nullptr;
    TextPool textPool;
    std::vector<GameBall*> gameBalls;  // all balls of the level, in shooting order
    std::vector<GameObj*> curGameObjs;  // the current tile's chain; empty after the last tile
    int curGameTileIndex = 0;
    bool flawless = true;
    bool gameStarted = false;
    float curShootTime = 0;
    float delta = 0;
    float gameTime = 0;
    bool hasShuffle = true;
    Vec3 start, end;  // ends of the arc of the ball being moved
    bool pressed = false;
    int curShootBalls = 0;
    float tapticTime = 0;
    float tapticDelay = 0.1f;
    std::vector<LineRenderer*> trajectoryLines;  // preview arcs, one per leg
    std::shared_ptr<Material> linesMaterial;
    bool paused = false;
    bool almostFinal = false;

    // Points on a preview arc.
    static constexpr int kLinePoints = 20;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Starts play (the play control's touch). Does nothing until Start has
    // built the level: the UI takes touches before the scene's Starts run.
    void GameStart();
    bool ready() const { return ready_; }
    // Throttled haptic impact.
    void Vibrate(HapticsService::ImpactType type, bool important);

    // Tiles and level end.
    void SetupPoints(GameObj* sp, int i);
    int GetBallsAmount() const;
    // The built level's root node, or null before a level is built.
    const Node* LevelRoot() const;
    // Has the camera frame the tile from its first object to its last.
    void FrameCurrentTile();
    void EndLevel();
    void GameTileComplited();

    // Flight.
    void SetupBall(int i, bool nextTarget);
    void BallFlyCompleted(int i);
    void RemoveBall(GameBall& ball);
    // The arc and the leg parameters (FlightMath).
    static Vec3 SampleParabola(Vec3 start, Vec3 end, float height, float t) {
        return FlightMath::SampleParabola(start, end, height, t);
    }
    Vec3 CalculatePoint(const GameObj& obj, float ballRad) const { return FlightMath::CalculatePoint(obj, ballRad); }
    float CalculateSpeed(Vec3 startPos, Vec3 endPos) const { return FlightMath::CalculateSpeed(startPos, endPos); }
    float CalculateHeight(Vec3 startPos, Vec3 endPos) const { return FlightMath::CalculateHeight(startPos, endPos); }
    void CheckTrajectoryLines();
    void ScaleSpring(Node& obj);
    void PlayParts(ParticleSystem* parts, Quat rotation, Vec3 position, const ColorGradient& gradient);
    void SetPartsMesh(ParticleSystem* parts, const std::shared_ptr<Mesh>& mesh);

    // Level choice over the preferences.
    int GetLevelPrefabN() const;
    void NextLevelPrefab();
    int GetLevelCounter() const;
    void IncreaseLevelCounter();

    // Event reports from the ball and the gems (the trace); gems collected
    // in this level.
    void NoteRemoval(const GameBall& ball, const Node* hit);
    void NoteGem(const GameBall& ball);
    int gemsCollected = 0;

private:
    // World positions of the flights' landing nodes, read once per ball
    // pass: many balls share a target. A ball's `targetSlot` remembers where
    // its node was, as the balls ask in much the same order every pass.
    struct TargetPosition {
        const Node* node;
        Vec3 position;
    };
    std::array<TargetPosition, 16> targetCache_{};
    int targetCacheCount_ = 0;
    // The landing nodes' positions each preview arc was last drawn between:
    // an arc whose ends kept their bits keeps its points.
    struct ArcEnds {
        const LineRenderer* line = nullptr;
        Vec3 a, b;
    };
    std::vector<ArcEnds> drawnArcs_;
    ArcSineMemo flightSines_;
    bool ready_ = false;  // Start has built the level
    Vec3 TargetPositionOf(const Node& node, uint8_t& slot);
    [[gnu::noinline]] Vec3 SearchTargetPosition(const Node& node, uint8_t& slot);

    void Variables();
    void Shoot();
    bool BallPass();
    // Event reports to the sink, when one is installed (GameEventReport).
    void ReportBall(GameEvent::Kind kind, int ball, int object);
    void ReportTileEnd(GameEvent::Kind kind, int object = -1);
    void FadeLines(float alpha, float duration);
};
