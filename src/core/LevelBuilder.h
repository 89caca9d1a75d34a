#pragma once
#include <vector>

#include "common/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class GameBall;
class GameObj;
class Node;
struct LevelsSettings;
struct Template;

// Builds the level template the game controller asks for, keeps its placed
// objects in child order, cuts them into tiles on request, scatters gems and
// makes the level's balls.
class LevelBuilder : public Component {
public:
    static inline thread_local LevelBuilder* instance = nullptr;

    int levelFixed = -1;  // when 0 or more, every build uses this template
    const LevelsSettings* levelsSettings = nullptr;
    Node* levelGO = nullptr;
    bool final = false;  // the tile after the last object was asked for
    std::vector<GameObj*> GOs;
    // The gems placed by SetupRewards and the level piece index of the
    // marker each stands on (reports).
    std::vector<Weak<Node>> gems;
    std::vector<int> gemMarkers;

    void Awake() override;
    void OnDestroy() override;

    void BuildLevel(int l);
    // The next tile's chain of objects from `startPoint` (null: the first
    // tile), or nothing once `startPoint` is the last object.
    void SetupPoints(std::vector<GameObj*>& points, GameObj* startPoint, int curGameTile = 0);
    // Fraction of the level reached at `startPoint`, 0 to 1.
    float GetProgress(const GameObj* startPoint) const;
    // Makes the level's balls at `point`, slot by slot in a random slot order.
    void CreateBalls(Vec3 point, std::vector<GameBall*>& gameBalls);
    bool isFinal() const { return final; }
    // Marker piece index of the uncollected gem nearest to `at`, or -1.
    int GemMarkerNear(Vec3 at) const;

private:
    // Ball shells made while the level is built, so that play start dresses
    // and wakes balls instead of building them.
    std::vector<Node*> ballPool_;

    void SetupLevel();
    void FillBallPool();
    // A pooled shell dressed by `t` and placed, or a freshly built ball.
    Node& TakeBall(const Template& t, Vec3 position);
    void SetupRewards();
    int IndexOf(const GameObj* obj) const;
};
