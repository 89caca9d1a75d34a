// The preview arcs: each leg of the current tile shows the flight curve
// between its two landing nodes, lifted a little, and follows the nodes
// when they move.
#include <cstring>

#include "ScenarioFixture.h"
#include "core/FlightMath.h"
#include "objects/GameObj.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Node.h"

namespace {
// Every point of every shown arc is the flight curve's point, bit for bit.
void ExpectArcsOnTheFlightCurve(const GameController& game) {
    const Vec3 lift(0, 0.05f, 0);
    const int n = GameController::kLinePoints;
    for (size_t i = 0; i + 1 < game.curGameObjs.size() && i < game.trajectoryLines.size(); ++i) {
        const LineRenderer& line = *game.trajectoryLines[i];
        ASSERT_EQ(line.positionCount(), n) << "leg " << i;
        const Vec3 a = game.curGameObjs[i]->point->Position() + lift;
        const Vec3 b = game.curGameObjs[i + 1]->point->Position() + lift;
        const float h = FlightMath::CalculateHeight(a - lift, b - lift);
        for (int j = 0; j < n; ++j) {
            const Vec3 want = FlightMath::SampleParabola(a, b, h, float(j) / float(n - 1));
            const Vec3 got = line.GetPosition(j);
            EXPECT_EQ(std::memcmp(&want, &got, sizeof(Vec3)), 0) << "leg " << i << " point " << j;
        }
    }
}
}  // namespace

TEST_F(Scenario, PreviewArcsFollowTheFlightCurveAsTheirEndsMove) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    Frames(2);
    ExpectArcsOnTheFlightCurve(Game());
    // A landing object moves: the arcs into and out of it follow at once.
    Game().curGameObjs[1]->node().localPosition += Vec3(0.1f, 0.02f, 0);
    Frames(1);
    ExpectArcsOnTheFlightCurve(Game());
}
