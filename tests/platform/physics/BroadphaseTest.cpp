// Which candidate pairs the sweep keeps when many colliders overlap: a clump
// of balls on a layer that ignores itself, static boxes among them, and a
// ball on a layer outside the collision matrix (which meets every layer).
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Pcg32.h"
#include "platform/physics/Broadphase.h"

#include "PhysicsFixture.h"

TEST_F(PhysicsTest, CrowdedSweepKeepsExactlyThePairsThatMeet) {
    constexpr int kFlying = 10, kWall = 3, kOutside = 40;
    Physics::IgnoreLayerCollision(kFlying, kFlying);
    Physics::IgnoreLayerCollision(kFlying, 5);
    std::vector<Node*> clump;
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 12; ++i) {
        clump.push_back(&Ball({0.01f * float(i), 0, -1}, 0.1f, false, kFlying));
        logs.push_back(&clump.back()->AddComponent<ContactLog>());
    }
    Node& wall = Box({0, 0, 0}, {1, 1, 0.1f}, kWall);
    Node& ignoredWall = Box({0, 0, 0.02f}, {1, 1, 0.1f}, 5);
    Node& otherWall = Box({0, 0, 0.04f}, {1, 1, 0.1f}, kWall);  // static: never meets the walls above
    Node& outsider = Ball({0, 0, -1}, 0.1f, false, kOutside);
    auto& outsiderLog = outsider.AddComponent<ContactLog>();
    Frames(1);
    // The outsider sits in the clump from the start: one notice per ball.
    EXPECT_EQ(outsiderLog.Collisions(), 12);
    for (Node* b : clump) b->localPosition.z = 0;
    Frames(1);
    for (size_t i = 0; i < clump.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(logs[i]->Count(wall.GetComponent<Collider>(), false), 1);
        EXPECT_EQ(logs[i]->Count(otherWall.GetComponent<Collider>(), false), 1);
        EXPECT_EQ(logs[i]->Count(ignoredWall.GetComponent<Collider>(), false), 0);
        EXPECT_EQ(logs[i]->Count(outsider.GetComponent<Collider>(), false), 1);
        EXPECT_EQ(logs[i]->Collisions(), 3);  // no ball of the clump meets another
    }
    EXPECT_EQ(otherWall.GetComponent<Collider>()->attachedRigidbody(), nullptr);
}

// A collider at a NaN position cannot be sorted; the sweep then tests every
// pair in order and must still leave out the layers that ignore each other.
TEST_F(PhysicsTest, SweepWithANaNBoundStillFiltersLayers) {
    constexpr int kFlying = 10, kIgnored = 5;
    Physics::IgnoreLayerCollision(kFlying, kIgnored);
    Box({std::nanf(""), 0, 0}, {1, 1, 1}, 0);
    Node& ball = Ball({0, 0, -1}, 0.1f, false, kFlying);
    auto& log = ball.AddComponent<ContactLog>();
    Node& wall = Box({0, 0, 0}, {1, 1, 0.1f}, 0);
    Node& ignoredWall = Box({0, 0, 0.02f}, {1, 1, 0.1f}, kIgnored);
    Frames(1);
    ball.localPosition.z = 0;
    Frames(1);
    EXPECT_EQ(log.Count(wall.GetComponent<Collider>(), false), 1);
    EXPECT_EQ(log.Count(ignoredWall.GetComponent<Collider>(), false), 0);
}

// The sweep against a plain model over many steps of random motion: the
// order is a stable sort of the previous one by the low ends (new slots at
// the end), and the pairs are, in that order, every later collider that
// overlaps and may meet. With a NaN low end the order cannot be sorted: the
// model then stops each collider's scan at the first later one whose low end
// is past its high end, as the sweep does. Ties, zero-size, inverted and infinite
// bounds, parts of one body, layers outside the matrix, slots joining and
// leaving and NaN bounds all come up.
namespace {
struct SweepModel {
    std::vector<int> order;

    std::vector<CandidatePair> Pairs(const std::vector<ColliderProxy>& proxies, int axis) {
        auto key = [&](int slot) { return proxies[size_t(slot)].lo[axis]; };
        bool unordered = false;
        for (size_t i = 0; i < order.size(); ++i) {
            unordered |= std::isnan(key(order[i]));
            for (size_t j = i; j > 0 && key(order[j - 1]) > key(order[j]); --j) std::swap(order[j - 1], order[j]);
        }
        std::vector<CandidatePair> pairs;
        for (size_t i = 0; i < order.size(); ++i) {
            const ColliderProxy& a = proxies[size_t(order[i])];
            for (size_t j = i + 1; j < order.size(); ++j) {
                const ColliderProxy& b = proxies[size_t(order[j])];
                if (unordered && b.lo[axis] > a.hi[axis]) break;
                bool overlap = true;
                for (int k = 0; k < 3; ++k) overlap &= a.lo[k] <= b.hi[k] && b.lo[k] <= a.hi[k];
                const bool meet = (a.body >= 0 || b.body >= 0) && a.body != b.body &&
                                  !Physics::GetIgnoreLayerCollision(a.layer, b.layer);
                if (overlap && meet) pairs.push_back({order[i], order[j]});
            }
        }
        return pairs;
    }
};

// A coordinate on a coarse grid, so that low ends often tie.
float GridCoord(Pcg32& rng, int cells) { return float(int(rng.Below(uint32_t(cells))) - cells / 2) * 0.25f; }
}  // namespace

TEST_F(PhysicsTest, SweepMatchesPlainModelOverRandomSteps) {
    Physics::IgnoreLayerCollision(10, 10);
    Physics::IgnoreLayerCollision(10, 3);
    Physics::IgnoreLayerCollision(4, 7);
    const int kLayers[] = {0, 3, 4, 7, 10, 10, 10, 31, 32, -1};
    const float kInf = std::numeric_limits<float>::infinity();
    Pcg32 rng(5);
    for (int axis : {2, 0, 1, 5}) {
        SCOPED_TRACE(axis);
        const int modelAxis = axis >= 0 && axis < 3 ? axis : 0;
        std::vector<ColliderProxy> proxies(260);
        std::vector<int> live;
        Broadphase broadphase;
        SweepModel model;
        auto place = [&](ColliderProxy& p) {
            for (int k = 0; k < 3; ++k) {
                p.lo[k] = GridCoord(rng, 40);
                const uint32_t size = rng.Below(10);
                p.hi[k] = size == 0 ? p.lo[k] : size == 9 ? p.lo[k] + 8 : p.lo[k] + 0.25f * float(size);
            }
            if (rng.Below(40) == 0) p.hi[int(rng.Below(3))] = kInf;
            if (rng.Below(40) == 0) p.lo[int(rng.Below(3))] = -kInf;
            if (rng.Below(30) == 0) {
                const int k = int(rng.Below(3));
                std::swap(p.lo[k], p.hi[k]);  // inverted: overlaps nothing along k
            }
        };
        auto join = [&](int slot) {
            ColliderProxy& p = proxies[size_t(slot)];
            p.body = rng.Below(2) ? -1 : int(rng.Below(60));  // a shared body: parts of one body
            p.layer = kLayers[rng.Below(std::size(kLayers))];
            place(p);
            broadphase.Add(slot);
            model.order.push_back(slot);
            live.push_back(slot);
        };
        // About 190 colliders: joining and leaving takes the count across 192, a whole number of words.
        constexpr int kStart = 190;
        for (int slot = 0; slot < kStart; ++slot) join(slot);
        int nextSlot = kStart;
        for (int step = 0; step < 120; ++step) {
            SCOPED_TRACE(step);
            for (int slot : live) {
                ColliderProxy& p = proxies[size_t(slot)];
                const uint32_t roll = rng.Below(100);
                if (roll < 30) {
                    const float d = GridCoord(rng, 5);
                    for (int k = 0; k < 3; ++k) p.lo[k] += d, p.hi[k] += d;
                } else if (roll < 33) {
                    place(p);
                } else if (roll < 34) {
                    p.layer = kLayers[rng.Below(std::size(kLayers))];
                }
            }
            if (step % 7 == 3) {
                const size_t at = rng.Below(uint32_t(live.size()));
                const int slot = live[at];
                broadphase.Remove(slot);
                model.order.erase(std::find(model.order.begin(), model.order.end(), slot));
                live.erase(live.begin() + long(at));
            }
            if (step % 5 == 1 && nextSlot < int(proxies.size())) join(nextSlot++);
            ColliderProxy& odd = proxies[size_t(live[rng.Below(uint32_t(live.size()))])];
            const float saved[2] = {odd.lo[modelAxis], odd.hi[modelAxis]};
            if (step % 11 == 5) odd.lo[modelAxis] = std::nanf("");
            if (step % 11 == 8) odd.hi[modelAxis] = std::nanf("");
            broadphase.FindPairs(proxies, axis);
            const std::vector<CandidatePair> expected = model.Pairs(proxies, modelAxis);
            const std::vector<CandidatePair>& got = broadphase.Pairs();
            ASSERT_EQ(got.size(), expected.size());
            for (size_t i = 0; i < got.size(); ++i) {
                ASSERT_EQ(got[i].a, expected[i].a) << i;
                ASSERT_EQ(got[i].b, expected[i].b) << i;
            }
            odd.lo[modelAxis] = saved[0];
            odd.hi[modelAxis] = saved[1];
        }
    }
}
