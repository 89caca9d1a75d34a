// Arrivals: a ball follows a moving target and lands where its landing node
// is at the end of the flight; a spring array spreads a stream of balls
// over its pads in turn.
#include "ScenarioFixture.h"

#include <algorithm>
#include <cmath>

#include "core/GameBall.h"
#include "core/LevelBuilder.h"
#include "objects/SpringArray.h"
#include "platform/scene/Node.h"

namespace {
const char* kMovingBasket = R"({
  "objects": [
    {"template": "Basket", "position": [0, 0, 0], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 0.75], "springType": "StaticHorizontal", "line": 2},
    {"template": "Basket", "position": [0, 0, 1.5], "basketType": "MoveHorizontal", "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 2.25], "springType": "StaticHorizontal", "line": 2},
    {"template": "Finish", "position": [0, 0, 3.1]}
  ]
})";
const char* kSpringArray = R"({
  "objects": [
    {"template": "Basket", "position": [0, 0, 0], "line": 2, "radius": 0.04},
    {"template": "SpringArray", "position": [0, 0, 0.75], "pads": 3},
    {"template": "Basket", "position": [0, 0, 1.5], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 2.25], "springType": "StaticHorizontal", "line": 2},
    {"template": "Finish", "position": [0, 0, 3.1]}
  ]
})";

GameBall* BallByIndex(int index) {
    for (GameBall* b : GameController::instance->gameBalls)
        if (b->index == index) return b;
    return nullptr;
}
}  // namespace

// Watches every landing (or bounce) on one object and notes where the ball
// was and where the object's landing node was at that moment.
struct ArrivalProbe : Scenario {
    struct Arrival {
        int ball;
        Vec3 at;
        Vec3 landingNode;
    };
    std::vector<Arrival> arrivals;
    int object = -1;
    GameEvent::Kind kind = GameEvent::Kind::Land;

    void OnGameEvent(const GameEvent& e) override {
        Scenario::OnGameEvent(e);
        if (e.kind != kind || e.object != object) return;
        GameBall* b = BallByIndex(e.ball);
        arrivals.push_back({e.ball, b->node().Position(), LevelBuilder::instance->GOs[size_t(object)]->point->Position()});
    }
};

TEST_F(ArrivalProbe, BallsLandOnAMovingBasketWhereItIsWhenTheyArrive) {
    Load(kMovingBasket);
    GameSettings::BasketMoveSpeed = 3;  // crosses the course within one flight
    object = 2;
    StartPlay();
    Press();
    RunUntil([&] { return !Of(GameEvent::Kind::TileComplete).empty(); });
    ASSERT_EQ(arrivals.size(), Game().gameBalls.size());
    float lo = 1, hi = -1;
    for (const Arrival& a : arrivals) {
        // Within the landing disc (radius 0.04) plus one frame of travel of
        // the ball and of the basket; the basket moves up to 0.24 per flight.
        EXPECT_NEAR(a.at.x, a.landingNode.x, 0.07f) << "ball " << a.ball;
        lo = std::min(lo, a.landingNode.x);
        hi = std::max(hi, a.landingNode.x);
    }
    EXPECT_GT(hi - lo, 0.3f) << "the basket moved across the course while the balls flew in";
}

TEST_F(ArrivalProbe, ASpringArrayTakesTheStreamOnItsPadsInTurn) {
    Load(kSpringArray);
    object = 1;
    kind = GameEvent::Kind::Bounce;
    StartPlay();
    Press();
    RunUntil([&] { return !Of(GameEvent::Kind::TileComplete).empty(); });
    auto* array = dynamic_cast<SpringArray*>(LevelBuilder::instance->GOs[1]);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(arrivals.size(), Game().gameBalls.size());
    // The k-th ball launched at the array bounces on pad k mod 3, although
    // the array hands on its current pad as each ball is launched.
    std::vector<int> shotOrder;
    for (const GameEvent& e : Of(GameEvent::Kind::Shot)) shotOrder.push_back(e.ball);
    for (size_t k = 0; k < shotOrder.size(); ++k) {
        auto it = std::find_if(arrivals.begin(), arrivals.end(), [&](const Arrival& a) { return a.ball == shotOrder[k]; });
        ASSERT_NE(it, arrivals.end());
        const Vec3 pad = array->points[k % 3]->Position();
        EXPECT_NEAR(it->at.x, pad.x, 0.03f) << "ball launched " << k;
    }
    EXPECT_EQ(array->CurrentPad(), int(shotOrder.size() % 3));
}
