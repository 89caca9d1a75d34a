/*
 * Steps the engine frame by frame and checks when pointer presses and releases are seen, whether
 * they come from a script or straight from the input queue, and how the clock treats one very long
 * frame.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

TEST(InputTest, EdgesLastOneFrameAndScriptDrivesThem) {
    EngineFixture f;
    InputScript script;
    // Script frames count from 1 while seen counts from 0: the press shows in seen[1] and the
    // release in seen[3].
    script.Press(2, {100, 200}).Release(4);
    f.driver.SetScript(&script);
    struct Seen {
        bool down, up, held;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 5; ++i) {
        f.Frames(1);
        seen.push_back({Input::PointerWentDown(), Input::PointerWentUp(), Input::PointerHeld()});
    }
    EXPECT_FALSE(seen[0].down);
    EXPECT_TRUE(seen[1].down && seen[1].held);
    EXPECT_TRUE(!seen[2].down && seen[2].held);
    EXPECT_TRUE(seen[3].up && !seen[3].held);
    EXPECT_FALSE(seen[4].up);
}

// Held is only the state after the last event, so a quick tap can be noticed through its edges
// alone.
TEST(InputTest, TapWithinOneFrameGivesBothEdges) {
    EngineFixture f;
    f.engine.input().Queue({PointerEvent::Kind::Down, {1, 1}, 0});
    f.engine.input().Queue({PointerEvent::Kind::Up, {1, 1}, 0});
    f.Frames(1);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
}

TEST(InputTest, SecondFingerIsIgnoredUntilFirstLifts) {
    EngineFixture f;
    Input::SetMultiTouchEnabled(false);
    auto& in = f.engine.input();
    in.Queue({PointerEvent::Kind::Down, {10, 10}, 1});
    f.Frames(1);
    // Finger 1 is still down, so neither edge of finger 2 may show or move the pointer.
    in.Queue({PointerEvent::Kind::Down, {50, 50}, 2});
    in.Queue({PointerEvent::Kind::Up, {50, 50}, 2});
    f.Frames(1);
    EXPECT_FALSE(Input::PointerWentDown());
    EXPECT_FALSE(Input::PointerWentUp());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 10));
}

TEST(ClockTest, LongFrameIsCapped) {
    EngineFixture f;
    f.engine.Frame(5.0);  // a tab coming back from the background
    EXPECT_FLOAT_EQ(Time::deltaTime(), f.engine.clock().maximumDeltaTime);
    // Only deltaTime is capped; real time counts the full five seconds.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 5.0f);
}
