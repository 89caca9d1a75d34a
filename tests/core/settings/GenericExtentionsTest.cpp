/*
 * Checks the static helpers for easing, world coordinates, rounding, string tests and list picks
 * against small inputs worked out by hand. Many helpers write back through the node, reference or
 * pointer they are given, so a test sets a start value, calls once and reads the same object
 * again. Tests that need nodes build an EngineFixture first and create the nodes in its scene. The
 * list tests seed RandomHelper and assert only what holds whatever is drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/GenericExtentions.h"
#include "support/EngineFixture.h"

namespace {
using GE = GenericExtentions;

// Each axis is compared on its own, so a failure names the axis as well as the label; the
// tolerance absorbs float rounding.
void ExpectVec(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}
}  // namespace

TEST(GenericExtentions, LerpAngelsTakesTheShorterWayRoundEachAxis) {
    EngineFixture f;
    Node& n = f.scene().CreateNode("cam");
    // From 10 toward 350 the target is taken as -10: halfway is 0, not 180.
    n.SetEulerAngles({0, 10, 0});
    GE::LerpAngels(n, {0, 350, 0}, 0.5f);
    EXPECT_NEAR(n.EulerAngles().y, 0.0f, 1e-3f);
    // All the way it writes -10, which reads back as 350.
    n.SetEulerAngles({0, 10, 0});
    GE::LerpAngels(n, {0, 350, 0}, 1.0f);
    EXPECT_NEAR(n.EulerAngles().y, 350.0f, 1e-3f);
    // Each axis on its own.
    n.SetEulerAngles({20, 10, 300});
    // x needs no wrap: 20 + 20 * 0.5 = 30. For z the target 20 is taken as 380, so 300 + 80 * 0.5
    // = 340, where the plain midpoint would be 160.
    GE::LerpAngels(n, {40, 350, 20}, 0.5f);
    EXPECT_NEAR(n.EulerAngles().x, 30.0f, 1e-3f);
    EXPECT_NEAR(n.EulerAngles().z, 340.0f, 1e-3f);

    n.SetEulerAngles({0, 350, 0});
    // The wrap the other way: 10 is taken as 370 and the midpoint 360 must read back as 0, since
    // EXPECT_NEAR compares plain numbers, not angles.
    GE::LerpAngels(n, {0, 10, 0}, 0.5f);
    EXPECT_NEAR(n.EulerAngles().y, 0.0f, 1e-3f);

    // Plain local easing has no such adjustment.
    n.SetLocalEulerAngles({0, 10, 0});
    GE::LerpLocalAngels(n, {0, 350, 0}, 0.5f);
    EXPECT_NEAR(n.LocalEulerAngles().y, 180.0f, 1e-3f);
}

TEST(GenericExtentions, LerpFamily) {
    EngineFixture f;
    Node& parent = f.scene().CreateNode("parent");
    // The offset makes local and world x differ by 10, so a helper working in the wrong space
    // gives a different x below.
    parent.localPosition = {10, 0, 0};
    Node& n = f.scene().CreateNode("n", &parent);

    n.localPosition = {0, 0, 0};
    GE::LerpLocalPosition(n, {4, 8, -2}, 0.25f);
    ExpectVec(n.localPosition, {1, 2, -0.5f}, "LerpLocalPosition");

    n.SetPosition({10, 0, 0});
    // Halfway from world (10, 0, 0) to (20, 4, 0) is (15, 2, 0); less the parent's 10 on x that is
    // local (5, 2, 0).
    GE::LerpPosition(n, {20, 4, 0}, 0.5f);
    ExpectVec(n.Position(), {15, 2, 0}, "LerpPosition works in world space");
    ExpectVec(n.localPosition, {5, 2, 0}, "LerpPosition under a parent");

    Node& root = f.scene().CreateNode("root");
    // The squares of this quaternion sum to 0.95, not 1, so any normalising on the way would show
    // in the components checked below.
    root.SetRotation({0.1f, 0.2f, 0.3f, 0.9f});
    GE::LerpRotation(root, Vec3{0.5f, 0.6f, 0.7f}, 0.5f);
    Quat q = root.Rotation();
    EXPECT_NEAR(q.x, 0.3f, 1e-5f);
    EXPECT_NEAR(q.y, 0.4f, 1e-5f);
    EXPECT_NEAR(q.z, 0.5f, 1e-5f);
    EXPECT_NEAR(q.w, 0.9f, 1e-5f) << "w is left alone and nothing is normalised";
    // With a Quat target w is eased as well: (0.9 + 0.5) / 2 = 0.7.
    GE::LerpRotation(root, Quat{0.3f, 0.4f, 0.5f, 0.5f}, 0.5f);
    EXPECT_NEAR(root.Rotation().w, 0.7f, 1e-5f);

    Vec3 v{0, 0, 0};
    GE::LerpVector(v, {2, 4, 6}, 0.5f);
    ExpectVec(v, {1, 2, 3}, "LerpVector in place");
    // The form with two end points overwrites v and ignores its old value, here (1, 2, 3): 30% of
    // the way from 0 to 10 is 3.
    GE::LerpVector(v, {0, 0, 0}, {10, 10, 10}, 0.3f);
    ExpectVec(v, {3, 3, 3}, "LerpVector between two");
    Vec2 v2{1, 1};
    GE::LerpVector(v2, {3, -1}, 0.5f);
    EXPECT_EQ(v2, (Vec2{2, 0}));

    struct FloatCase {
        float got, want;
        const char* what;
    };
    float a = 0;
    GE::LerpFloat(&a, 1.0f, 0.05f);
    // The 99 must not reach the result, which comes from the two end points alone: 2 + 2 * 0.25 =
    // 2.5.
    float b = 99;
    GE::LerpFloat(&b, 2.0f, 4.0f, 0.25f);
    // LerpFloatSin takes a factor in the range of a sine, so -1 gives the first bound, 0 the
    // middle and 1 the second.
    for (FloatCase c : {FloatCase{a, 0.05f, "LerpFloat in place"}, FloatCase{b, 2.5f, "LerpFloat between two"},
                        FloatCase{GE::LerpFloat(-2, 2, 0.75f), 1.0f, "LerpFloat value"},
                        FloatCase{GE::LerpFloatSin(10, 20, -1), 10.0f, "LerpFloatSin at -1"},
                        FloatCase{GE::LerpFloatSin(10, 20, 0), 15.0f, "LerpFloatSin at 0"},
                        FloatCase{GE::LerpFloatSin(10, 20, 1), 20.0f, "LerpFloatSin at 1"}})
        EXPECT_FLOAT_EQ(c.got, c.want) << c.what;
}

TEST(GenericExtentions, LerpIntAlwaysStepsTowardItsTarget) {
    struct Case {
        int from, to;
        float t;
        int want;
    };
    // A fractional result is rounded toward the target, so easing never stalls short of it: 0 to 5
    // by 0.05 gives 0.25 and becomes 1, 5 to 0 gives 4.75 and becomes 4, 20 to 10 by 0.55 gives
    // 14.5 and becomes 14. Equal ends stay put.
    for (Case c : {Case{0, 5, 0.05f, 1}, Case{5, 0, 0.05f, 4}, Case{3, 3, 0.5f, 3}, Case{10, 20, 0.5f, 15},
                   Case{20, 10, 0.55f, 14}, Case{4, 5, 0.01f, 5}, Case{5, 4, 0.01f, 4}}) {
        int f = c.from;
        GE::LerpInt(f, c.to, c.t);
        EXPECT_EQ(f, c.want) << c.from << " -> " << c.to << " by " << c.t;
    }
}

TEST(GenericExtentions, CoordinateSettersKeepTheOtherWorldCoordinates) {
    EngineFixture f;
    Node& parent = f.scene().CreateNode("parent");
    parent.localPosition = {0, 5, 0};
    Node& n = f.scene().CreateNode("n", &parent);
    n.SetPosition({1, 2, 3});
    GE::PositionX(n, 7);
    ExpectVec(n.Position(), {7, 2, 3}, "PositionX");
    GE::PositionXZ(n, -1, -2);
    ExpectVec(n.Position(), {-1, 2, -2}, "PositionXZ");
    // World y 0 needs local y -5 under this parent; writing 0 to the local coordinate would leave
    // world y at 5.
    GE::PositionY(n, 0);
    ExpectVec(n.Position(), {-1, 0, -2}, "PositionY in world space");
    GE::PositionXYZ(n, 4, 5, 6);
    ExpectVec(n.Position(), {4, 5, 6}, "PositionXYZ");
}

TEST(GenericExtentions, NumberAndStringHelpers) {
    // Negative inputs tell real ceiling and floor from truncation: -0.01 floors to -1, where a
    // cast to int would give 0.
    EXPECT_EQ(GE::Ceil(-1.5f), -1.0f);
    EXPECT_EQ(GE::Floor(-1.5f), -2.0f);
    EXPECT_EQ(GE::CeilToInt(1.01f), 2);
    EXPECT_EQ(GE::FloorToInt(-0.01f), -1);
    float f = 1.7f;
    GE::Clamp01(f);
    EXPECT_EQ(f, 1.0f);
    // Near one million, floats lie 0.0625 apart, so these two are neighbours. No fixed tolerance
    // can accept that gap and still reject 0.001 at 1, so the tolerance has to grow with the
    // values.
    EXPECT_TRUE(GE::isEquals(1000000.0f, 1000000.06f));
    EXPECT_FALSE(GE::isEquals(1.0f, 1.001f));
    std::string empty, word = "x";
    EXPECT_TRUE(GE::isNull(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(GE::isNull(&empty));
    EXPECT_FALSE(GE::isNull(&word));
    EXPECT_TRUE(GE::isNull(""));
    int* none = nullptr;
    EXPECT_TRUE(GE::isNull(none));
}

TEST(GenericExtentions, ListPicksOnEmptyAndSingleLists) {
    RandomHelper::Seed(7);
    std::vector<int> empty;
    // Starts at -1 so that the 0 checked below proves the call wrote the index although nothing
    // was drawn.
    int index = -1;
    // An empty list yields the element type's zero value, 0 or nullptr, so a caller storing real
    // zeros must check for emptiness itself.
    EXPECT_EQ(GE::RandomValueAndRemove(empty), 0);
    EXPECT_EQ(GE::RandomValueAndRemove(empty, index), 0);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(index, 0);
    std::vector<Node*> noNodes;
    EXPECT_EQ(GE::RandomValueAndRemove(noNodes), nullptr);
    EXPECT_EQ(GE::RandomValue(empty), 0);
    EXPECT_EQ(GE::FirstValueAndShift(empty), 0);

    std::vector<int> one = {42};
    GE::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{42});
    GE::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
}

TEST(GenericExtentions, ListPicksKeepEveryElement) {
    RandomHelper::Seed(11);
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    GE::Shuffle(list);
    std::vector<int> sorted = list;
    // Comparing in sorted order shows that nothing was lost or doubled, without relying on the
    // order this seed gives.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    std::vector<int> drawn;
    int index = -1;
    while (!list.empty()) {
        // The copy is taken before the draw because the reported index refers to the list as it
        // was before the removal.
        std::vector<int> before = list;
        int v = GE::RandomValueAndRemove(list, index);
        EXPECT_EQ(before[size_t(index)], v);
        drawn.push_back(v);
    }
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, sorted);

    std::vector<int> cycle = {1, 2, 3};
    std::vector<int> got;
    // Each call returns the front element and moves it to the back, so the length stays 3 and the
    // fourth call meets 1 again.
    for (int i = 0; i < 4; ++i) got.push_back(GE::FirstValueAndShift(cycle));
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(cycle, (std::vector<int>{2, 3, 1}));

    std::array<int, 3> arr = {5, 6, 7};
    for (int i = 0; i < 20; ++i) {
        int v = GE::RandomValue(arr);
        EXPECT_TRUE(v >= 5 && v <= 7);
    }
}
