/*
 * Builds a level from its template and cuts it into tiles for play. BuildLevel instantiates the
 * level, collects its objects in child order into GOs, places the gems and prepares a pool of
 * inactive balls. SetupPoints, IndexOf and GetProgress all work on the order of GOs, so BuildLevel
 * has to come first. SetupPoints then deals out one tile at a time and raises final once the last
 * object is reached, while CreateBalls draws on the pool.
 */
#include "core/LevelBuilder.h"

#include <algorithm>
#include <cassert>

#include "cocktail/CoctailController.h"
#include "core/BallTemplate.h"
#include "core/GameBall.h"
#include "core/GameController.h"
#include "core/settings/GameSettings.h"
#include "core/settings/GenericExtentions.h"
#include "core/settings/LevelsSettings.h"
#include "objects/Basket.h"
#include "objects/FlyingReward.h"
#include "objects/GameObj.h"
#include "objects/RewardSpawn.h"
#include "objects/Spring.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

// The first builder to wake holds the instance; a later one leaves it alone, and OnDestroy clears
// it only for the holder.
void LevelBuilder::Awake() {
    if (!instance) instance = this;
}

void LevelBuilder::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LevelBuilder::BuildLevel(int l) {
    final = false;
    if (levelFixed >= 0) l = levelFixed;
    assert(levelsSettings && !levelsSettings->levels.empty());
    // A stored index from a damaged or foreign save starts the first course
    // (the game scene frames its camera the same way).
    if (l < 0 || l >= int(levelsSettings->levels.size())) l = 0;
    levelGO = &scene().Instantiate(levelsSettings->levels[size_t(l)]);
    SetupLevel();
    FillBallPool();
}

void LevelBuilder::FillBallPool() {
    // As many balls as a freshly rolled cocktail's level can ask for, or as
    // the current cocktail asks for when that is more; a level that wants
    // still more builds the rest at play start.
    const float most = float(GameSettings::maxFruit) / GameSettings::fruitsNeeded;
    // The range test comes before the cast because converting an infinite or too large float to
    // int is undefined; such a value counts as 0 here.
    int count = most > 0 && most < 10000 ? int(most) : 0;
    if (CoctailController::instance) count = std::max(count, std::min(CoctailController::instance->GetFruitsPerLevel(), 10000));
    ballPool_.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        Node& shell = scene().CreateNode("ball");
        shell.SetActive(false);
        BallTemplate::BuildShell(shell);
        ballPool_.push_back(&shell);
    }
}

// A pooled shell is built up by the template and posed while inactive, and only then switched on,
// so it becomes active in its final place. An empty pool falls back to instantiating the template.
Node& LevelBuilder::TakeBall(const Template& t, Vec3 position) {
    if (ballPool_.empty()) return scene().Instantiate(t, position, Quat::Identity());
    Node& n = *ballPool_.back();
    ballPool_.pop_back();
    t.build(n);
    n.SetPosition(position);
    n.SetRotation(Quat::Identity());
    n.SetActive(true);
    return n;
}

void LevelBuilder::SetupLevel() {
    Node& root = levelGO ? *levelGO : node();
    GOs = {};
    for (Node* child : root.children()) {
        GameObj* obj = child->GetComponent<GameObj>();
        if (!obj) continue;
        GOs.push_back(obj);
        const size_t k = GOs.size();
        // In basket, spring, basket, the spring is aimed when the third object arrives: k is 3, so
        // GOs[1] is the spring, GOs[0] its source and GOs[2] its target.
        if (k >= 2 && GOs[k - 2]->type == GameObj::ObjectType::Spring) {
            // A spring is aimed once the object after it exists. It is never
            // the first object, so the one before it exists too.
            assert(k >= 3);
            static_cast<Spring*>(GOs[k - 2])->SetupSpring(&GOs[k - 3]->node(), &obj->node());
        } else if (obj->type == GameObj::ObjectType::Basket) {
            static_cast<Basket*>(obj)->SetupBasket();
        }
    }
    SetupRewards();
}

void LevelBuilder::SetupRewards() {
    std::vector<RewardSpawn*> candidates;
    for (Node* rootNode : scene().RootNodes()) rootNode->GetComponentsInChildren(candidates);
    const Template& gem = levelsSettings->gemPrefab;
    for (int n = 0; n < GameSettings::maxGemsOnLevel && !candidates.empty(); ++n) {
        const int pick = Random::Range(0, int(candidates.size()));
        const Vec3 at = candidates[size_t(pick)]->node().Position();
        if (gem) {
            Node& g = scene().Instantiate(gem);
            g.SetPosition(at);  // keeps the template's own rotation
            gems.emplace_back(&g);
            // Pushed together with gems, so an index means the same gem in both lists;
            // GemMarkerNear depends on this.
            gemMarkers.push_back(candidates[size_t(pick)]->node().GetSiblingIndex());
        }
        // Removing the pick keeps a spawn from being drawn twice, and the loop ends early when the
        // spawns run out.
        candidates.erase(candidates.begin() + pick);
    }
}

int LevelBuilder::GemMarkerNear(Vec3 at) const {
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < gems.size(); ++i) {
        Node* g = gems[i].Get();
        if (!g) continue;
        const FlyingReward* reward = g->GetComponent<FlyingReward>();
        if (reward && reward->added) continue;
        const float d = Vec3::Distance(g->Position(), at);
        if (best < 0 || d < bestDistance) {
            best = int(i);
            bestDistance = d;
        }
    }
    return best < 0 ? -1 : gemMarkers[size_t(best)];
}

int LevelBuilder::IndexOf(const GameObj* obj) const {
    for (size_t i = 0; i < GOs.size(); ++i)
        if (GOs[i] == obj) return int(i);
    return -1;
}

// Fills points with one tile, from startPoint up to and including the next basket or finish, so
// neighbouring tiles share an object. For basket, spring, basket, spring, finish, a null start
// gives objects 0 to 2, a start at 2 gives 2 to 4, and a start at 4 gives an empty list and sets
// final.
void LevelBuilder::SetupPoints(std::vector<GameObj*>& points, GameObj* startPoint, int /*curGameTile*/) {
    points.clear();
    if (GOs.empty() || (startPoint && startPoint == GOs.back())) {
        final = true;
        return;
    }
    size_t scan = 1;
    if (!startPoint) {
        points.push_back(GOs[0]);
    } else {
        points.push_back(startPoint);
        scan = size_t(IndexOf(startPoint) + 1);
    }
    for (; scan < GOs.size(); ++scan) {
        GameObj* obj = GOs[scan];
        points.push_back(obj);
        if (obj->type == GameObj::ObjectType::Basket || obj->type == GameObj::ObjectType::Finish) break;
    }
}

float LevelBuilder::GetProgress(const GameObj* startPoint) const {
    if (!startPoint) return 0;
    // With 6 objects, a start at index 2 gives 2 / 5 = 0.4, and the last object gives 1.
    return float(IndexOf(startPoint)) / float(int(GOs.size()) - 1);
}

void LevelBuilder::CreateBalls(Vec3 point, std::vector<GameBall*>& gameBalls) {
    CoctailController& coctail = *CoctailController::instance;
    const std::vector<int>& ids = coctail.ingredientsID;
    const std::vector<int>& counts = coctail.ingredientsCur;
    gameBalls = {};
    std::vector<int> slots;
    for (int s = 0; s < int(ids.size()); ++s) slots.push_back(s);
    const bool hasShuffle = GameController::instance ? GameController::instance->hasShuffle : true;
    // Slots are drawn in random order without repeats, and the balls of one slot are made in a
    // run.
    while (!slots.empty()) {
        const int s = GenericExtentions::RandomValueAndRemove(slots);
        const int kind = ids[size_t(s)];
        const int count = counts[size_t(s)];
        for (int j = 0; j < count; ++j) {
            const Template& t = levelsSettings->balls[size_t(kind)].ball;
            // Drawn into named variables because C++ leaves the evaluation order of function
            // arguments open; this fixes which random number goes to which axis.
            const float x = Random::Range(-0.1f, 0.1f);
            const float y = Random::Range(-0.1f, 0.1f);
            const float z = Random::Range(-0.1f, 0.1f);
            Node& n = TakeBall(t, point + Vec3(x, y + 0.15f, z));
            GameBall* ball = n.GetComponent<GameBall>();
            assert(ball);
            ball->ChangeBallState(GameBall::BallState::BallInBasket);
            ball->ballID = kind;
            // With a count of 4 the balls get 0, 0.25, 0.5 and 0.75; the fraction never reaches 1.
            if (!hasShuffle) ball->GoRainbow(float(j) / float(count), coctail.GetCoctail());
            gameBalls.push_back(ball);
        }
    }
}
