#include "ObjectsFixture.h"
#include "objects/SpringArray.h"
#include "platform/render/MeshRenderer.h"

namespace {
const Color kActive{1, 0.5f, 0, 1};
const Color kOther{0, 0, 1, 1};

struct SpringArrayTest : ObjectsTest {
    SpringArray* a = nullptr;
    void Build(int pads) {
        LevelObjectHooks::activeColor = [] { return kActive; };
        LevelObjectHooks::unactiveColor = [] { return kOther; };
        Node& n = MakeNode("array");
        a = &n.AddComponent<SpringArray>();
        for (int i = 0; i < pads; ++i) {
            Node& pad = MakeNode("pad", &n, {0.1f * float(i), 0, 0});
            Node& point = MakeNode("point", &pad);
            Node& body = MakeNode("obj", &point);
            a->points.push_back(&point);
            a->objs.push_back(&body);
            a->objsMR.push_back(&body.AddComponent<MeshRenderer>());
        }
        a->point = a->points[0];
        a->obj = a->objs[0];
    }
    void ExpectPad(int i, float scale, Color c, float tol = 1e-4f) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(a->objs[size_t(i)]->localScale.x, scale, tol);
        EXPECT_NEAR(a->objs[size_t(i)]->localScale.y, 1.0f, tol);
        EXPECT_NEAR(a->objs[size_t(i)]->localScale.z, scale, tol);
        const Color got = a->objsMR[size_t(i)]->material().GetColor("_Color");
        EXPECT_NEAR(got.r, c.r, tol);
        EXPECT_NEAR(got.g, c.g, tol);
        EXPECT_NEAR(got.b, c.b, tol);
    }
    // What a launch does: record the current pad, then hand over.
    Node* Launch() {
        Node* recorded = a->point;
        EXPECT_EQ(a->obj, a->objs[size_t(a->CurrentPad())]);
        a->NextSpring();
        return recorded;
    }
};
}  // namespace

TEST_F(SpringArrayTest, LaunchesGoToThePadsInTurnAndTheRecordedPadIsTheOneBefore) {
    Build(3);
    f.Frames(1);  // reset before the first frame
    ExpectPad(0, 1, kActive);
    ExpectPad(1, 0.7f, kOther);
    ExpectPad(2, 0.7f, kOther);
    const int expected[] = {0, 1, 2, 0, 1};
    for (int k = 0; k < 5; ++k) {
        Node* landing = Launch();
        EXPECT_EQ(landing, a->points[size_t(expected[k])]) << "launch " << k;
    }
    EXPECT_EQ(a->curSpring, 5);
    EXPECT_EQ(a->CurrentPad(), 2);
    EXPECT_EQ(a->point, a->points[2]);
    EXPECT_EQ(a->obj, a->objs[2]);
    f.Frames(60);  // the elastic changes last 1 s
    ExpectPad(0, 0.7f, kOther);
    ExpectPad(1, 0.7f, kOther);
    ExpectPad(2, 1, kActive);
}

TEST_F(SpringArrayTest, OnePadStaysFullSizeAndActive) {
    Build(1);
    f.Frames(1);
    // The widening, started last, writes last every frame; it starts from
    // where the narrowing's first step left the pad, so it stays close to
    // full size and ends exactly there.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Launch(), a->points[0]);
        f.Frames(20);
        ExpectPad(0, 1, kActive, 0.05f);
    }
    f.Frames(60);
    ExpectPad(0, 1, kActive);
}
