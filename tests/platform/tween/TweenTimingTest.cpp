#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {
constexpr float kDt = 1.0f / 60;

// Starts a linear one-second move in its first Update and records x after.
struct StartsInUpdate : Component {
    bool started = false;
    void Update() override {
        if (started) return;
        started = true;
        Tweens::LocalMoveX(node(), 1, 1).SetEase(Ease::Linear);
    }
};

struct TweenTimingTest : ::testing::Test {
    EngineFixture f;
    Node& node = f.scene().CreateNode("n");
    std::vector<std::string> log;
    long long Frame() const { return Time::frameCount(); }
};
}  // namespace

TEST_F(TweenTimingTest, StartedInUpdateAdvancesThatFrameAndEndsOnItsLastAdvance) {
    node.AddComponent<StartsInUpdate>();
    f.Frames(1);  // Start hooks run; the first Update follows in this frame too
    EXPECT_NEAR(node.localPosition.x, kDt, 1e-6f);
    f.Frames(58);
    EXPECT_TRUE(Tweens::IsTweening(node));
    f.Frames(1);  // 60th advance
    EXPECT_FALSE(Tweens::IsTweening(node));
    EXPECT_FLOAT_EQ(node.localPosition.x, 1);
}

TEST_F(TweenTimingTest, DelayReadsStartValueWhenItEndsAndActionRunsInEndFrame) {
    long long doneFrame = -1;
    Tweens::LocalMoveX(node, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { doneFrame = Frame(); });
    f.Frames(10);
    EXPECT_EQ(node.localPosition.x, 0);
    node.localPosition.x = 4;  // the tween has not read its start yet
    f.Frames(20);              // the delay ends in frame 30
    EXPECT_NEAR(node.localPosition.x, 4, 1e-4f);
    f.Frames(15);
    EXPECT_NEAR(node.localPosition.x, 7, 1e-3f);
    f.Frames(14);
    EXPECT_EQ(doneFrame, -1);
    f.Frames(1);
    EXPECT_EQ(doneFrame, 60);
    EXPECT_FLOAT_EQ(node.localPosition.x, 10);
}

// Three tweens of one property created together and chained by delays hand
// over in the same frame, each starting from the previous one's end.
TEST_F(TweenTimingTest, ChainedByDelaysRunInOrderAndHandOver) {
    std::vector<std::pair<int, long long>> done;
    node.localPosition.y = -0.33f;
    Tweens::LocalMoveY(node, -0.25f, 0.3f).SetEase(Ease::OutElastic, 1, 1).OnComplete([&] { done.push_back({1, Frame()}); });
    Tweens::LocalMoveY(node, 0, 0.3f).SetEase(Ease::OutElastic, 1, 1).SetDelay(0.3f).OnComplete([&] {
        done.push_back({2, Frame()});
    });
    Tweens::LocalMoveY(node, -0.33f, 0.3f).SetEase(Ease::OutSine).SetDelay(0.6f).OnComplete([&] {
        done.push_back({3, Frame()});
    });
    f.Frames(18);
    EXPECT_NEAR(node.localPosition.y, -0.25f, 1e-4f);  // tween 2 starts from tween 1's end
    f.Frames(18);
    EXPECT_NEAR(node.localPosition.y, 0, 1e-4f);
    f.Frames(18);
    EXPECT_EQ(done, (std::vector<std::pair<int, long long>>{{1, 18}, {2, 36}, {3, 54}}));
    EXPECT_FLOAT_EQ(node.localPosition.y, -0.33f);
}

TEST_F(TweenTimingTest, TweenStartedByCompletionActionFirstAdvancesNextFrame) {
    Tweens::LocalMoveX(node, 1, 0.1f).OnComplete([&] { Tweens::LocalMoveX(node, 2, 1).SetEase(Ease::Linear); });
    f.Frames(6);
    EXPECT_FLOAT_EQ(node.localPosition.x, 1);
    EXPECT_TRUE(Tweens::IsTweening(node));
    f.Frames(1);
    EXPECT_NEAR(node.localPosition.x, 1 + kDt, 1e-5f);
}

TEST_F(TweenTimingTest, LaterStartedTweenWinsEvenWhenEarlierOneStartsLater) {
    Tweens::Scale(node, 0.7f, 1).SetDelay(0.1f);   // created first, starts running at frame 6
    Tweens::Scale(node, 3.0f, 1).SetEase(Ease::Linear);  // created second: writes last
    f.Frames(30);
    EXPECT_NEAR(node.localScale.x, 1 + 2 * 0.5f, 1e-4f);
    f.Frames(36);
    EXPECT_FLOAT_EQ(node.localScale.x, 0.7f);  // once the winner is done the other one is left
}

TEST_F(TweenTimingTest, KillStopsWhereItStandsCompleteJumpsToEnd) {
    Node& other = f.scene().CreateNode("other");
    int actions = 0;
    Tweens::LocalMoveX(node, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++actions; });
    Tweens::LocalMoveX(other, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++actions; });
    f.Frames(30);
    EXPECT_EQ(Tweens::Kill(node), 1);
    float stood = node.localPosition.x;
    EXPECT_NEAR(stood, 5, 1e-3f);
    f.Frames(5);
    EXPECT_EQ(node.localPosition.x, stood);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(Tweens::IsTweening(other));  // other targets are untouched

    // Complete: running and delayed tweens, in creation order; the later one's
    // end value is left and every action runs once.
    Tweens::LocalMoveX(other, -3, 1).SetDelay(2).OnComplete([&] { log.push_back("delayed"); });
    EXPECT_EQ(Tweens::Complete(other), 2);
    EXPECT_EQ(other.localPosition.x, -3);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(log, std::vector<std::string>{"delayed"});
    f.Frames(60);
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0);
}

TEST_F(TweenTimingTest, DestroyedTargetsTweensDieWithoutTheirAction) {
    int actions = 0;
    Tweens::LocalMoveX(node, 10, 1).OnComplete([&] { ++actions; });
    Tweens::Scale(node, 2, 1).SetDelay(0.5f).OnComplete([&] { ++actions; });
    f.Frames(10);
    Destroy(&node);
    f.Frames(120);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0);

    // A scene reload drops the old scene's tweens at once.
    Node& n2 = f.scene().CreateNode("n2");
    Tweens::Move(n2, {1, 2, 3}, 1).OnComplete([&] { ++actions; });
    f.engine.scenes().LoadSceneNow(0);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0);
    f.Frames(70);
    EXPECT_EQ(actions, 0);
}

// The generic entry point: any object, 1-4 floats, a key passed back.
TEST_F(TweenTimingTest, GenericGetterSetterAndField) {
    struct Swatch : Object {
        Color color{0, 0, 0, 0};
        float values[3] = {};
    } swatch;
    Tweens::ToField(swatch, swatch.color, Color(1, 0.5f, 0.25f, 1), 0.5f);
    auto get = [](Object& o, intptr_t key, float* v) { v[0] = static_cast<Swatch&>(o).values[key]; };
    auto set = [](Object& o, intptr_t key, const float* v) { static_cast<Swatch&>(o).values[key] = v[0]; };
    Tweens::To(swatch, get, set, 2, 8.0f, 0.5f).SetEase(Ease::Linear);
    f.Frames(15);
    EXPECT_NEAR(swatch.values[2], 4, 1e-4f);
    EXPECT_NEAR(swatch.color.g, 0.5f * 0.75f, 1e-4f);  // out-quad at t = 0.5
    f.Frames(15);
    EXPECT_EQ(swatch.color, Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(swatch.values[2], 8);
    EXPECT_EQ(swatch.values[0], 0);
}

// Small captures are stored inline; large and move-only ones work as well.
TEST_F(TweenTimingTest, CompletionActionsOfAnySize) {
    std::array<char, 200> big{};
    big[199] = 'z';
    auto owned = std::make_unique<int>(5);
    char seen = 0;
    int moved = 0;
    Tweens::LocalMoveX(node, 1, 0).OnComplete([big, &seen] { seen = big[199]; });
    Tweens::LocalMoveY(node, 1, 0).OnComplete([p = std::move(owned), &moved] { moved = *p; });
    f.Frames(1);
    EXPECT_EQ(seen, 'z');
    EXPECT_EQ(moved, 5);
}

// Completing tweens runs actions that may start tweens while the array is
// full of records, one of them dead. The kill loop must still reach every
// tween it started with, and the new tween must run on untouched.
TEST_F(TweenTimingTest, CompleteAllWhoseActionStartsATweenInAFullArray) {
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "KillAll" : "Kill(target)");
        auto& sys = static_cast<TweenSystem&>(
            f.engine.InstallSystem(SystemSlot::Tweens, std::make_unique<TweenSystem>(4)));
        struct Holder : Object {
            float a = 0, b = 0, c = 0;
        } early, owner, later;
        Tweens::ToField(early, early.a, 1, 0.01f);  // ends in the first step: one dead record
        Tweens::ToField(owner, owner.a, 1, 10).OnComplete([&] { Tweens::ToField(later, later.a, 5, 1); });
        Tweens::ToField(owner, owner.b, 7, 10);
        Tweens::ToField(owner, owner.c, 9, 10);
        f.Frames(1);
        EXPECT_EQ(all ? sys.KillAll(true) : sys.Kill(owner, true), 3);
        EXPECT_EQ(owner.a, 1);
        EXPECT_EQ(owner.b, 7);
        EXPECT_EQ(owner.c, 9);
        EXPECT_FALSE(sys.IsTweening(owner));
        EXPECT_TRUE(sys.IsTweening(later));
        EXPECT_EQ(sys.ActiveCount(), 1);
        f.Frames(60);
        EXPECT_EQ(later.a, 5);
        EXPECT_EQ(sys.ActiveCount(), 0);
    }
}

// Targets' life tokens are only read after some object died. Deaths at
// every moment must still end their tweens before they write again: one in
// a completion action (for tweens before and after it in the array), and a
// tween started on a target that was already dead.
TEST_F(TweenTimingTest, TargetsDyingMidStepOrDeadAtStartAreNotWritten) {
    struct Holder : Object {
        float a = 0;
        void Die() { MarkDead(); }
    };
    auto before = std::make_unique<Holder>(), after = std::make_unique<Holder>();
    Holder killer;
    int actions = 0;
    Tweens::ToField(*before, before->a, 1, 1).OnComplete([&] { ++actions; });
    Tweens::ToField(killer, killer.a, 1, 0).OnComplete([&] {
        before.reset();
        after.reset();
    });
    Tweens::ToField(*after, after->a, 1, 1).OnComplete([&] { ++actions; });
    f.Frames(2);  // freed targets: a write would be a use after free
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0);

    Holder ghost;
    ghost.Die();
    f.Frames(1);  // the step has seen that death
    Tweens::ToField(ghost, ghost.a, 5, 1).OnComplete([&] { ++actions; });
    f.Frames(2);
    EXPECT_EQ(ghost.a, 0);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0);
    EXPECT_EQ(actions, 0);
}

// Field tweens of one to four floats, packed side by side with guards
// between them and mixed with records the step treats apart (delayed,
// ended, another ease), write exactly their own floats at every advance.
TEST_F(TweenTimingTest, FieldTweensWriteOnlyTheirOwnFloats) {
    constexpr float kGuard = -7;
    struct Cells : Object {
        float v[16];
    } cells;
    std::fill(std::begin(cells.v), std::end(cells.v), kGuard);
    struct Case {
        int at, count;
        Ease ease;
    };
    const Case cases[] = {{0, 3, kDefaultEase}, {4, 4, kDefaultEase}, {9, 1, kDefaultEase},
                          {11, 2, Ease::Linear}, {14, 1, Ease::Linear}};
    // The key holds where the field starts and its size.
    auto get = [](Object& o, intptr_t key, float* v) {
        for (int k = 0; k < int(key & 7); ++k) v[k] = static_cast<Cells&>(o).v[(key >> 3) + k];
    };
    Tweens::ToField(cells, cells.v[13], 1, 0);  // ends in the first step
    for (const Case& c : cases) {
        float* field = &cells.v[c.at];
        for (int k = 0; k < c.count; ++k) field[k] = 0;
        const float end[4] = {1, 2, 3, 4};
        TweenSystem::Current()
            .Start(cells, get, nullptr, c.at << 3 | c.count, end, c.count, 1, TweenKind::Values, field)
            .SetEase(c.ease);
        Tweens::ToField(cells, cells.v[15], 9, 1).SetDelay(0.5f);  // waits between the others
    }
    auto expectValues = [&](float t) {
        for (const Case& c : cases)
            for (int k = 0; k < c.count; ++k) {
                const float e = c.ease == Ease::Linear ? t : t * (2 - t);
                EXPECT_NEAR(cells.v[c.at + k], float(k + 1) * e, 1e-4f) << "cell " << c.at + k;
            }
        for (int i : {3, 8, 10})
            EXPECT_EQ(cells.v[i], kGuard) << "cell " << i;
    };
    f.Frames(15);
    expectValues(0.25f);
    f.Frames(45);
    expectValues(1);
    EXPECT_EQ(cells.v[13], 1);
}

// A tween started from a completion action reuses the slot its predecessor
// just freed. Handles to the ended tween must not reach the new one, and a
// target that dies between two tweens must not be taken for alive because
// the slot still knows it.
TEST_F(TweenTimingTest, ReusedSlotsServeOnlyTheirNewTween) {
    struct Holder : Object {
        float a = 0, b = 0;
        void Die() { MarkDead(); }
    } h;
    Tween second;
    Tween first = Tweens::ToField(h, h.a, 1, 0).OnComplete([&] { second = Tweens::ToField(h, h.b, 2, 1); });
    f.Frames(1);
    ASSERT_TRUE(second.IsActive());
    EXPECT_FALSE(first.IsActive());
    first.SetDelay(5).SetEase(Ease::Linear).OnComplete([&] { log.push_back("stale"); });
    first.Kill();
    first.Complete();
    EXPECT_TRUE(second.IsActive());
    f.Frames(60);
    EXPECT_EQ(h.b, 2);
    EXPECT_TRUE(log.empty());

    Tweens::ToField(h, h.a, 3, 0);
    f.Frames(1);
    h.Die();
    f.Frames(1);  // the step has seen that death
    Tweens::ToField(h, h.a, 5, 1);
    f.Frames(2);
    EXPECT_EQ(h.a, 3);
    EXPECT_EQ(TweenSystem::Current().ActiveCount(), 0);
}
