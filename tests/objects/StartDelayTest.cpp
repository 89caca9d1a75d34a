#include <functional>

#include "ObjectsFixture.h"
#include "objects/Basket.h"
#include "objects/Gates.h"
#include "objects/Mover.h"
#include "objects/Rotator.h"
#include "objects/Spring.h"

namespace {

// Builds one moving object with a start delay and returns a probe of its
// moving part's placement, so a row shows when motion begins.
using Probe = std::function<Vec3()>;
using Maker = std::function<Probe(ObjectsTest&, float delay)>;

struct Row {
    const char* name;
    Maker make;
};

Probe MakeBasket(ObjectsTest& t, float delay) {
    Node& n = t.MakeNode("basket");
    Node& point = t.MakeNode("point", &n);
    Node& body = t.MakeNode("obj", &n);
    auto& b = n.AddComponent<Basket>();
    b.point = &point;
    b.obj = &body;
    b.basketType = Basket::BasketType::MoveHorizontal;
    b.delay = delay;
    b.SetupBasket();
    return [&point] { return point.localPosition; };
}

Probe MakeSpring(ObjectsTest& t, float delay) {
    Node& from = t.MakeNode("from", nullptr, {-0.5f, 0, 0});
    Node& to = t.MakeNode("to", nullptr, {0.5f, 1, 0});
    Node& n = t.MakeNode("spring");
    Node& point = t.MakeNode("point", &n);
    Node& body = t.MakeNode("obj", &point);
    auto& s = n.AddComponent<Spring>();
    s.point = &point;
    s.obj = &body;
    s.springType = Spring::SpringType::MoveHorizontal;
    s.delay = delay;
    s.SetupSpring(&from, &to);
    return [&point] { return point.localPosition; };
}

Probe MakeRotator(ObjectsTest& t, float delay) {
    Node& n = t.MakeNode("rotator");
    auto& r = n.AddComponent<Rotator>();
    r.speed = 90;
    r.delay = delay;
    return [&n] { return n.EulerAngles(); };
}

Probe MakeMover(ObjectsTest& t, float delay) {
    Node& n = t.MakeNode("mover");
    Node& block = t.MakeNode("block", &n);
    auto& m = n.AddComponent<Mover>();
    m.m1 = &block;
    m.speed = 1;
    m.delay = delay;
    return [&block] { return block.localPosition; };
}

Probe MakeGates(ObjectsTest& t, float delay) {
    Node& n = t.MakeNode("gates");
    Node& g1 = t.MakeNode("g1", &n);
    Node& g2 = t.MakeNode("g2", &n);
    auto& g = n.AddComponent<Gates>();
    g.g1 = &g1;
    g.g2 = &g2;
    g.speed = 2;
    g.delay = delay;
    return [&g1] { return g1.localPosition; };
}

const Row kRows[] = {
    {"Basket", MakeBasket}, {"Spring", MakeSpring}, {"Rotator", MakeRotator},
    {"Mover", MakeMover},   {"Gates", MakeGates},
};

bool Moved(Vec3 a, Vec3 b) { return (a - b).Length() > 1e-6f; }

}  // namespace

using StartDelayTest = ObjectsTest;

// Without a delay every kind moves between its first and second frame; with
// 1.5 s it stands still for 1.5 s of its own life (counted from creation,
// not from any touch) and then moves.
TEST_F(StartDelayTest, ZeroMovesAtOnceAndOneAndAHalfSecondsWaits) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        Probe quick = row.make(*this, 0.0f);
        Probe slow = row.make(*this, 1.5f);
        f.Frames(1);
        const Vec3 quick1 = quick(), slow1 = slow();
        f.Frames(1);
        EXPECT_TRUE(Moved(quick1, quick()));
        EXPECT_FALSE(Moved(slow1, slow()));
        f.Frames(86);  // 88 frames: 1.4667 s, still waiting
        EXPECT_FALSE(Moved(slow1, slow()));
        f.Frames(4);  // 1.53 s: moving
        EXPECT_TRUE(Moved(slow1, slow()));
    }
}
