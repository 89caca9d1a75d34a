#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "platform/scene/Layers.h"
#include "support/EngineFixture.h"

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(NodeTest, WorldPlacementThroughParents) {
    EngineFixture f;
    Node& parent = f.scene().CreateNode("parent");
    parent.localPosition = {1, 0, 0};
    parent.localRotation = Quat::Euler(0, 90, 0);
    parent.localScale = {2, 2, 2};
    Node& child = f.scene().CreateNode("child", &parent);
    child.localPosition = {0, 0, 1};
    // +z turned 90 degrees about y points to +x; scaled by 2.
    ExpectNear(child.Position(), {3, 0, 0});
    child.SetPosition({1, 5, 0});
    ExpectNear(child.localPosition, {0, 2.5f, 0});
    ExpectNear(child.EulerAngles(), {0, 90, 0});
}

// Inside a frozen scope a chain is compared once; once it closes, writes
// to any level's local values are seen again, and so is the generation.
TEST(NodeTest, FrozenScopeTrustsChainsOnlyWhileOpen) {
    EngineFixture f;
    Node& root = f.scene().CreateNode("root");
    Node& mid = f.scene().CreateNode("mid", &root);
    Node& leaf = f.scene().CreateNode("leaf", &mid);
    leaf.localPosition = {0, 1, 0};
    uint64_t generation = 0;
    {
        Node::FrozenScope frozen;
        generation = leaf.WorldGeneration();
        ExpectNear(leaf.Position(), {0, 1, 0});
        EXPECT_EQ(leaf.WorldGeneration(), generation);
    }
    EXPECT_EQ(leaf.WorldGeneration(), generation);
    root.localPosition.x = 4;
    ExpectNear(leaf.Position(), {4, 1, 0});
    EXPECT_NE(leaf.WorldGeneration(), generation);
    {
        Node::FrozenScope frozen;
        ExpectNear(leaf.TransformPoint({}), {4, 1, 0});
    }
    mid.localRotation = Quat::Euler(0, 0, 90);
    ExpectNear(leaf.TransformPoint({}), {3, 0, 0});
    // A scope inside another hands back to it, and once both close a write is seen.
    {
        Node::FrozenScope outer;
        {
            Node::FrozenScope inner;
            ExpectNear(leaf.TransformPoint({}), {3, 0, 0});
        }
        ExpectNear(leaf.TransformPoint({}), {3, 0, 0});
    }
    root.localPosition.x = 5;
    ExpectNear(leaf.TransformPoint({}), {4, 0, 0});
}

// A child's own matrix is kept while only its parent moves; every change
// of its local values, down to the sign of a zero and including a return
// to values it had before, must still reach its world matrix bit for bit.
TEST(NodeTest, ChildMatrixFollowsItsLocalValuesWhileParentTurns) {
    EngineFixture f;
    Node& arm = f.scene().CreateNode("arm");
    Node& part = f.scene().CreateNode("part", &arm);
    struct Local {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    const Local table[] = {
        {{}, {}, Vec3::One()},  // the memo's starting values
        {{0, 0, 2}, {}, Vec3::One()},
        {{0, 0, 2}, {}, Vec3::One()},  // unchanged while the arm turns
        {{0, 0, -0.0f}, {}, Vec3::One()},
        {{0, 0, 0}, {}, Vec3::One()},
        {{0, 0, 2}, Quat::Euler(10, 0, 0), {1, 3, 1}},
        {{0, 0, 2}, {}, Vec3::One()},  // back to earlier values
    };
    for (int step = 0; step < int(std::size(table)); ++step) {
        arm.localRotation = Quat::Euler(0, 30.0f * float(step), 0);
        arm.localPosition = {float(step), 0, 0};
        part.localPosition = table[step].position;
        part.localRotation = table[step].rotation;
        part.localScale = table[step].scale;
        const Mat4 expected = arm.LocalToWorld() * Mat4::TRS(part.localPosition, part.localRotation, part.localScale);
        const Mat4 got = part.LocalToWorld();
        EXPECT_EQ(std::memcmp(&got, &expected, sizeof(Mat4)), 0) << "step " << step;
    }
}

TEST(NodeTest, ReparentKeepsOrResetsWorldPlacement) {
    EngineFixture f;
    Node& a = f.scene().CreateNode("a");
    a.localPosition = {5, 0, 0};
    Node& b = f.scene().CreateNode("b");
    b.localPosition = {0, 0, 3};
    Node& n = f.scene().CreateNode("n", &a);
    n.localPosition = {1, 0, 0};
    n.SetParent(&b, true);
    ExpectNear(n.Position(), {6, 0, 0});
    n.SetParent(&a, false);
    ExpectNear(n.Position(), {5 + 6, 0, -3});
    EXPECT_EQ(a.GetChild(0), &n);
    EXPECT_EQ(b.ChildCount(), 0);
}

TEST(NodeTest, ChildOrderAndActiveInHierarchy) {
    EngineFixture f;
    Node& root = f.scene().CreateNode("root");
    Node& x = f.scene().CreateNode("x", &root);
    Node& y = f.scene().CreateNode("y", &root);
    y.SetSiblingIndex(0);
    EXPECT_EQ(root.GetChild(0), &y);
    EXPECT_EQ(x.GetSiblingIndex(), 1);
    root.SetActive(false);
    EXPECT_TRUE(x.activeSelf());
    EXPECT_FALSE(x.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(x.activeInHierarchy());
}

TEST(NodeTest, EulerAnglesReadBackNormalised) {
    struct Case {
        Vec3 set, expect;
    };
    for (Case c : {Case{{0, -10, 0}, {0, 350, 0}}, Case{{0, 370, 0}, {0, 10, 0}}, Case{{30, 45, 60}, {30, 45, 60}},
                   Case{{-30, 0, 0}, {330, 0, 0}}, Case{{0, 0, -90}, {0, 0, 270}}}) {
        Vec3 e = Quat::Euler(c.set).EulerAngles();
        ExpectNear(e, c.expect, 1e-2f);
    }
}

TEST(NodeTest, LayersByName) {
    EXPECT_EQ(LayerNames::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerNames::NameToLayer("Spike"), 12);
    EXPECT_EQ(LayerNames::NameToLayer("nope"), -1);
}

namespace {
struct BaseMark : Component {};
struct DerivedMark : BaseMark {};
struct FinalMark final : Component {};
}  // namespace

// Lookups answer with the first component in attach order that is a T,
// whether it is exactly a T or derived from one; a final class is matched
// by its exact class alone.
TEST(NodeTest, ComponentLookupFindsExactAndDerivedClassesInOrder) {
    EngineFixture f;
    Node& root = f.scene().CreateNode("root");
    FinalMark& fin = root.AddComponent<FinalMark>();
    DerivedMark& derived = root.AddComponent<DerivedMark>();
    BaseMark& base = root.AddComponent<BaseMark>();
    EXPECT_EQ(root.GetComponent<FinalMark>(), &fin);
    EXPECT_EQ(root.GetComponent<BaseMark>(), &derived);
    EXPECT_EQ(root.GetComponent<DerivedMark>(), &derived);

    Node& child = f.scene().CreateNode("child", &root);
    FinalMark& childFin = child.AddComponent<FinalMark>();
    std::vector<BaseMark*> bases;
    root.GetComponentsInChildren(bases);
    EXPECT_EQ(bases, (std::vector<BaseMark*>{&derived, &base}));
    std::vector<FinalMark*> finals;
    root.GetComponentsInChildren(finals);
    EXPECT_EQ(finals, (std::vector<FinalMark*>{&fin, &childFin}));
    EXPECT_EQ(child.GetComponent<BaseMark>(), nullptr);
}
