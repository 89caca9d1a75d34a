/*
 * Records the frame number each time a coroutine resumes and compares the marks with the frames
 * expected. A routine runs at once to its first wait, then continues from the frame loop until it
 * ends, or until its node is deactivated or destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "support/EngineFixture.h"

namespace {
struct Owner : Component {
    std::vector<long long> marks;
    bool flag = false;

    Routine Sequence() {
        marks.push_back(Time::frameCount());
        co_await NextFrame{};
        marks.push_back(Time::frameCount());
        co_await WaitSeconds{0.5f};
        marks.push_back(Time::frameCount());
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back(Time::frameCount());
    }
};
}  // namespace

TEST(RoutineTest, WaitsFallOnExpectedFrames) {
    EngineFixture f;
    auto& o = f.scene().CreateNode("o").AddComponent<Owner>();
    f.Frames(1);
    o.StartRoutine(o.Sequence());  // runs at once up to its first wait
    // No frame has run since the start, so this mark came from StartRoutine itself.
    ASSERT_EQ(o.marks, (std::vector<long long>{1}));
    f.Frames(1);
    EXPECT_EQ(o.marks, (std::vector<long long>{1, 2}));
    f.Frames(30);  // 0.5 s at 60 fps from frame 2 ends in frame 32
    EXPECT_EQ(o.marks, (std::vector<long long>{1, 2, 32}));
    f.Frames(5);
    o.flag = true;
    // 37 frames have passed, so the condition is first seen true in frame 38.
    f.Frames(1);
    EXPECT_EQ(o.marks, (std::vector<long long>{1, 2, 32, 38}));
    // A routine that reached its end is no longer counted as active.
    EXPECT_EQ(f.scene().routines().ActiveCount(), 0u);
}

TEST(RoutineTest, DeactivationAndDestructionEndRoutines) {
    EngineFixture f;
    Node& n = f.scene().CreateNode("n");
    auto& o = n.AddComponent<Owner>();
    o.StartRoutine(o.Sequence());
    // Switching off ends the routine for good; switching on again straight away does not bring it
    // back.
    n.SetActive(false);
    n.SetActive(true);
    f.Frames(3);
    EXPECT_EQ(o.marks.size(), 1u);  // never resumed
    o.StartRoutine(o.Sequence());
    Destroy(&n);
    f.Frames(2);
    EXPECT_EQ(f.scene().routines().ActiveCount(), 0u);
}

TEST(RoutineTest, StartingOnInactiveObjectDoesNothing) {
    EngineFixture f;
    Node& n = f.scene().CreateNode("n");
    auto& o = n.AddComponent<Owner>();
    n.SetActive(false);
    // An id of 0 means no routine was started.
    EXPECT_EQ(o.StartRoutine(o.Sequence()), 0u);
    // Not even the part before the first wait has run.
    EXPECT_TRUE(o.marks.empty());
}

TEST(RoutineTest, AWaitBegunInsideAFrameEndsInALaterFrame) {
    struct Starter : Component {
        std::vector<long long> marks;
        Routine Body() {
            marks.push_back(Time::frameCount());
            co_await NextFrame{};
            marks.push_back(Time::frameCount());
            co_await WaitSeconds{0};
            marks.push_back(Time::frameCount());
        }
        void Start() override { StartRoutine(Body()); }
    };
    EngineFixture f;
    auto& s = f.scene().CreateNode("s").AddComponent<Starter>();
    f.Frames(3);
    // A wait of zero seconds begun in frame 2 still ends in frame 3, not in the frame that began
    // it.
    EXPECT_EQ(s.marks, (std::vector<long long>{1, 2, 3}));
}
