#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIRectMask.h"

namespace {
// An 800 x 600 viewport in the middle of the canvas (x 140..940) over a
// horizontal content of three 800-wide pages, anchored at its left edge.
struct ScrollFixture : UiFixture {
    UIRect& view = UiBuild::CreateRect(root(), "viewport", {0, 0}, {800, 600});
    UIRect& content = UiBuild::CreateRect(view.node(), "content", {0, 0}, {2400, 590});
    ScrollView& scroll = view.node().AddComponent<ScrollView>();
    int begins = 0, drags = 0, ends = 0;

    ScrollFixture() {
        view.node().AddComponent<UIImage>();
        view.node().AddComponent<UIRectMask>();
        content.SetAnchors({0, 0.5f}, {0, 0.5f});
        content.SetPivot({0, 0.5f});
        content.SetAnchoredPosition({0, 0});
        scroll.content = &content;
        scroll.vertical = false;
        scroll.onBeginDrag.Subscribe([this] { ++begins; });
        scroll.onDrag.Subscribe([this] { ++drags; });
        scroll.onEndDrag.Subscribe([this] { ++ends; });
    }
    float X() const { return content.anchoredPosition().x; }
};
}  // namespace

TEST(ScrollViewTest, DragMovesContentAfterTheThresholdAndTakesOverAButtonPress) {
    ScrollFixture f;
    UiFixture::Counts n;
    // Content x 400 from its left edge: the middle of the canvas.
    f.Button(f.content.node(), "skin", {-800, 0}, {200, 200}, n);
    Vec2 onButton{0, 0};
    f.Down(onButton);
    EXPECT_EQ(n.down, 1);
    f.Move(onButton + Vec2{-5, 0});  // under the drag threshold: still a press
    EXPECT_EQ(f.begins, 0);
    EXPECT_EQ(n.up, 0);
    f.Move(onButton + Vec2{-100, 0});
    EXPECT_EQ(f.begins, 1);
    EXPECT_EQ(n.up, 1);  // the drag took the press over
    EXPECT_FLOAT_EQ(f.X(), 0);  // content follows from where the drag began
    f.Move(onButton + Vec2{-300, 0});
    EXPECT_FLOAT_EQ(f.X(), -200);
    EXPECT_NEAR(f.scroll.horizontalNormalizedPosition(), 200.0f / 1600.0f, 1e-5f);
    f.Up(onButton + Vec2{-300, 0});
    EXPECT_EQ(f.ends, 1);
    EXPECT_EQ(f.drags, 2);
    EXPECT_EQ(n.click, 0);
    EXPECT_EQ(n.up, 1);
}

TEST(ScrollViewTest, FlingCoastsAndDecelerates) {
    ScrollFixture f;
    f.Down({0, 0});
    for (int i = 1; i <= 12; ++i) f.Move({-40.0f * i, 0});  // 2400 units/s to the left
    f.Up({-480, 0});
    EXPECT_LT(f.scroll.velocity.x, -1500);
    float prev = f.X(), prevStep = 1e9f;
    int coasting = 0;
    for (int frame = 0; frame < 600 && f.scroll.velocity.x != 0; ++frame) {
        f.Frames(1);
        float step = prev - f.X();
        EXPECT_GE(step, 0);
        EXPECT_LE(step, prevStep + 1e-3f);
        prev = f.X();
        prevStep = step;
        ++coasting;
    }
    EXPECT_EQ(f.scroll.velocity.x, 0);
    EXPECT_GT(coasting, 60);  // it coasted for more than a second
    EXPECT_LT(f.X(), -480 - 500);
    EXPECT_GT(f.X(), -1600);  // and stopped before the end

    // A touch catches a moving list.
    f.scroll.velocity = {-2000, 0};
    f.Down({0, 0});
    EXPECT_EQ(f.scroll.velocity.x, 0);
    f.Up({0, 0});
}

TEST(ScrollViewTest, PulledPastAnEndItResistsAndSpringsBack) {
    ScrollFixture f;
    f.Down({0, 0});
    f.Move({20, 0});
    f.Move({320, 0});  // pull 300 to the right, past the left end
    EXPECT_GT(f.X(), 50);
    EXPECT_LT(f.X(), 300);  // rubber band: follows less than the finger
    EXPECT_LT(f.scroll.horizontalNormalizedPosition(), 0);
    for (int i = 0; i < 20; ++i) f.Move({320, 0});  // hold still
    f.Up({320, 0});
    float prev = f.X();
    for (int i = 0; i < 60; ++i) {
        f.Frames(1);
        EXPECT_LE(f.X(), prev + 1e-4f);
        EXPECT_GE(f.X(), 0);  // no overshoot
        prev = f.X();
    }
    EXPECT_NEAR(f.X(), 0, 0.05f);
    f.Frames(60);
    EXPECT_EQ(f.X(), 0);
    EXPECT_EQ(f.scroll.velocity.x, 0);

    // The far end springs back to normalised 1.
    f.scroll.SetHorizontalNormalizedPosition(1);
    f.Down({0, 0});
    f.Move({-20, 0});
    f.Move({-400, 0});
    EXPECT_GT(f.scroll.horizontalNormalizedPosition(), 1);
    for (int i = 0; i < 20; ++i) f.Move({-400, 0});
    f.Up({-400, 0});
    f.Frames(60);
    EXPECT_NEAR(f.scroll.horizontalNormalizedPosition(), 1, 1e-4f);
}

TEST(ScrollViewTest, NormalisedPositionAndMaskedContent) {
    ScrollFixture f;
    f.scroll.velocity = {-900, 0};
    f.scroll.SetNormalizedPosition({0.5f, 0});
    EXPECT_FLOAT_EQ(f.X(), -800);  // page 1 fills the view
    EXPECT_EQ(f.scroll.velocity.x, 0);
    EXPECT_FLOAT_EQ(f.scroll.horizontalNormalizedPosition(), 0.5f);
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.X(), -800);

    // Content scrolled out of the viewport cannot be tapped, even where the
    // canvas is visible.
    UiFixture::Counts n;
    PushButton& b = f.Button(f.content.node(), "edge", {0, 0}, {100, 100}, n);
    b.node().GetComponent<UIRect>()->SetAnchoredPosition({1650 - 1200, 0});  // content x 1600..1700
    f.scroll.SetHorizontalNormalizedPosition(0);  // now at canvas x 1740..1840, off screen
    f.scroll.SetHorizontalNormalizedPosition(0.7f);  // content shifted by 1120: canvas x 620..720
    f.Tap({630 - 540, 0});
    EXPECT_EQ(n.click, 1);
    f.scroll.SetHorizontalNormalizedPosition(0.5f);  // canvas x 940..1040: outside the 140..940 view
    f.Tap({990 - 540, 0});
    EXPECT_EQ(n.click, 1);
    EXPECT_EQ(n.down, 1);
}
