#include <cmath>
#include <vector>

#include "ObjectsFixture.h"
#include "objects/Gates.h"
#include "objects/Mover.h"
#include "objects/Wall.h"

namespace {
struct WallTest : ObjectsTest {
    Wall* w = nullptr;
    void Build(Wall::WallType kind, int segments) {
        Node& n = MakeNode("wall");
        w = &n.AddComponent<Wall>();
        w->wallType = kind;
        w->wallDelay = 0.5f;
        w->speed = 0.3f;
        for (int i = 0; i < segments; ++i) w->walls.push_back(&MakeNode("segment", &n, {5, 5, 5}));
    }
    // Frames (1-based, 60 per second) at which each segment's timer reset,
    // i.e. the segment started a rise, over `frames` frames.
    std::vector<std::vector<int>> RiseFrames(int frames) {
        std::vector<std::vector<int>> rises(w->walls.size());
        std::vector<float> last(w->walls.size(), 0.0f);
        for (int k = 1; k <= frames; ++k) {
            f.Frames(1);
            for (size_t i = 0; i < w->walls.size(); ++i) {
                if (w->curDelays[i] < last[i]) rises[i].push_back(k);
                last[i] = w->curDelays[i];
            }
        }
        return rises;
    }
};

// Frame of a time in seconds: the first frame whose end reaches it.
int FrameAt(double seconds) { return int(std::ceil(seconds * 60.0 - 1e-3)); }

// The first rise near `first` seconds, then one every `period` seconds. A
// reset drops the part of a frame that overshot, so each period may run one
// frame over.
void ExpectRises(const std::vector<int>& got, double first, double period, size_t count) {
    ASSERT_EQ(got.size(), count);
    EXPECT_NEAR(got[0], FrameAt(first), 1);
    for (size_t k = 1; k < got.size(); ++k) {
        const int gap = got[k] - got[k - 1];
        EXPECT_GE(gap, FrameAt(period)) << "rise " << k;
        EXPECT_LE(gap, FrameAt(period) + 1) << "rise " << k;
    }
}
}  // namespace

TEST_F(WallTest, CycleSegmentsRiseInOrderWithOneCommonPeriod) {
    Build(Wall::WallType::Cycle, 3);
    f.Frames(1);
    // The layout before the first frame: 0.25 apart from -0.25, lowered.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(w->walls[size_t(i)]->localPosition.x, 0.25f * float(i) - 0.25f, 1e-6f);
        EXPECT_FLOAT_EQ(w->walls[size_t(i)]->localPosition.y, Wall::kDownY);
    }
    auto rises = RiseFrames(FrameAt(9.0));
    ExpectRises(rises[0], 1.9, 3.4, 3);
    ExpectRises(rises[1], 2.4, 3.4, 2);
    ExpectRises(rises[2], 2.9, 3.4, 2);
}

TEST_F(WallTest, RandomSegmentsRepeatWithTheirOwnPeriods) {
    Build(Wall::WallType::Random, 3);
    auto rises = RiseFrames(FrameAt(6.0));
    ExpectRises(rises[0], 1.9, 1.9, 3);
    ExpectRises(rises[1], 2.4, 2.4, 2);
    ExpectRises(rises[2], 2.9, 2.9, 2);
}

TEST_F(WallTest, ARiseLiftsWarnsBlocksAndDrops) {
    Build(Wall::WallType::Cycle, 1);
    w->delay = 1.0f;  // the first rise is at 1 + 1.9 s
    int frames = 0;
    float last = 0;
    while (frames < 400) {
        f.Frames(1);
        ++frames;
        if (w->curDelays[0] < last) break;
        last = w->curDelays[0];
    }
    EXPECT_NEAR(frames, FrameAt(2.9), 2);
    Node& seg = *w->walls[0];
    EXPECT_GT(seg.localPosition.y, Wall::kDownY);  // already lifting
    // End of each 0.3 s phase: warning height, then blocking, then down.
    f.Frames(17);
    EXPECT_NEAR(seg.localPosition.y, Wall::kWarnY, 1e-4f);
    f.Frames(18);
    EXPECT_NEAR(seg.localPosition.y, Wall::kUpY, 1e-4f);
    f.Frames(18);
    EXPECT_FLOAT_EQ(seg.localPosition.y, Wall::kDownY);
}

TEST_F(WallTest, EmptyWallDoesNothing) {
    Build(Wall::WallType::Cycle, 0);
    f.Frames(300);
    EXPECT_EQ(w->wallCount, 0);
    EXPECT_TRUE(w->curDelays.empty());
}

using MoverGatesTest = ObjectsTest;

TEST_F(MoverGatesTest, MoverSlidesAtItsAuthoredHeightWithZeroDepth) {
    Node& n = MakeNode("mover");
    Node& block = MakeNode("block", &n, {0.7f, 0.25f, 0.4f});
    auto& m = n.AddComponent<Mover>();
    m.m1 = &block;
    m.speed = 2;
    f.Frames(30);  // phase 1 rad
    EXPECT_NEAR(block.localPosition.x, 2 * std::sin(1.0f), 1e-4f);
    EXPECT_FLOAT_EQ(block.localPosition.y, 0.25f);
    EXPECT_FLOAT_EQ(block.localPosition.z, 0.0f);
}

TEST_F(MoverGatesTest, GatesStartClosedOpenFirstAndStayClosedAtSpeedZero) {
    Node& n = MakeNode("gates");
    auto& g = n.AddComponent<Gates>();
    g.g1 = &MakeNode("g1", &n);
    g.g2 = &MakeNode("g2", &n);
    g.speed = 3.14159265f;  // a full open-and-close period of 2 s
    Node& still = MakeNode("still");
    auto& z = still.AddComponent<Gates>();
    z.g1 = &MakeNode("g1", &still);
    z.g2 = &MakeNode("g2", &still);
    z.speed = 0;
    z.delay = 0.5f;
    f.Frames(1);
    EXPECT_NEAR(g.g1->localPosition.x, 0.12f, 1e-3f);
    f.Frames(59);  // 1 s: wide open
    EXPECT_NEAR(g.g1->localPosition.x, 0.57f, 1e-4f);
    EXPECT_NEAR(g.g2->localPosition.x, -0.57f, 1e-4f);
    EXPECT_FLOAT_EQ(g.g1->localPosition.y, 0.3f);
    f.Frames(60);  // 2 s: closed again
    EXPECT_NEAR(g.g1->localPosition.x, 0.12f, 1e-4f);
    EXPECT_NEAR(z.g1->localPosition.x, 0.12f, 1e-6f);
    EXPECT_NEAR(z.g2->localPosition.x, -0.12f, 1e-6f);
}
