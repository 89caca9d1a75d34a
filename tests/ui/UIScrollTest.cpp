#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIRectMask.h"
#include "platform/ui/UiFixture.h"
#include "ui/UIScroll.h"
#include "ui/UIScrollDots.h"

namespace {

const Color kOn{1, 1, 1, 1};
const Color kOff{0.5f, 0.5f, 0.5f, 0.4f};

// A full-width 1080 x 600 viewport at the canvas centre, four page nodes
// anchored at the content's left edge with centred pivots, and four dots.
struct UIScrollTest : ::testing::Test {
    UiFixture f;
    UIRect& view = UiBuild::CreateRect(f.root(), "viewport", {0, 0}, {1080, 600});
    UIRect& content = UiBuild::CreateRect(view.node(), "content", {0, 0}, {1080, 590});
    UIScroll& scroll = view.node().AddComponent<UIScroll>();
    UIScrollDots& dots = UiBuild::CreateRect(f.root(), "dots", {0, -400}, {200, 40}).node().AddComponent<UIScrollDots>();
    std::vector<int> changes;
    SubscriptionId sub = UIScroll::UIScrollPageChanged.Subscribe([this](int page) { changes.push_back(page); });

    UIScrollTest() {
        view.node().AddComponent<UIImage>();
        view.node().AddComponent<UIRectMask>();
        content.SetAnchors({0, 0.5f}, {0, 0.5f});
        content.SetPivot({0, 0.5f});
        content.SetAnchoredPosition({0, 0});
        scroll.content = &content;
        scroll.vertical = false;
        scroll.scrollDots = &dots;
        dots.activeColor = kOn;
        dots.unactiveColor = kOff;
        for (int i = 0; i < 4; ++i) {
            UIRect& page = f.Box(content.node(), "page", {0, 0}, {1080, 590});
            page.SetAnchors({0, 0.5f}, {0, 0.5f});
            scroll.nodes.push_back(&page);
            dots.dots.push_back(f.Box(dots.node(), "dot", {-60.0f + 40 * float(i), 0}, {20, 20}).node().GetComponent<UIImage>());
        }
    }
    ~UIScrollTest() override { UIScroll::UIScrollPageChanged.Unsubscribe(sub); }

    float X() const { return scroll.horizontalNormalizedPosition(); }
    Color DotColor(int i) const { return dots.dots[size_t(i)]->color; }
    // A drag to the left: down, past the threshold, then `steps` moves of
    // `perFrame` units, one a frame; the content has moved steps * perFrame.
    void DragLeft(int steps, float perFrame) {
        f.Down({0, 0});
        f.Move({-20, 0});
        for (int i = 1; i <= steps; ++i) f.Move({-20 - perFrame * float(i), 0});
    }
    float FingerAt(int steps, float perFrame) const { return -20 - perFrame * float(steps); }
};

}  // namespace

TEST_F(UIScrollTest, LaysPagesOutSideBySideAndJumpsWithoutTheEvent) {
    scroll.SetupScroll(3);
    EXPECT_FLOAT_EQ(content.Size().x, 3240);
    EXPECT_FLOAT_EQ(content.Size().y, 590);
    const float expectedX[] = {540, 1620, 2700};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(scroll.nodes[size_t(i)]->node().parent(), &content.node());
        EXPECT_TRUE(scroll.nodes[size_t(i)]->node().activeSelf());
        EXPECT_FLOAT_EQ(scroll.nodes[size_t(i)]->anchoredPosition().x, expectedX[i]);
        EXPECT_FLOAT_EQ(scroll.nodesNPosX[size_t(i)], 0.5f * float(i));
        EXPECT_TRUE(dots.dots[size_t(i)]->node().activeSelf());
    }
    // The spare page leaves the content, so it takes no room, and hides.
    EXPECT_EQ(scroll.nodes[3]->node().parent(), &view.node());
    EXPECT_FALSE(scroll.nodes[3]->node().activeSelf());
    EXPECT_FALSE(dots.dots[3]->node().activeSelf());

    scroll.SetPositionOnPage(2);
    EXPECT_EQ(scroll.currentPage, 2);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, -2160);
    EXPECT_EQ(DotColor(2), kOn);
    EXPECT_EQ(DotColor(0), kOff);
    EXPECT_TRUE(changes.empty());
}

TEST_F(UIScrollTest, DragFollowsTheHalfwayLineAndAFlingAddsOnePage) {
    scroll.SetupScroll(3);
    scroll.SetPositionOnPage(0);
    // 14 moves of 40 units a frame (2400 units/s) put the view at 560/2160,
    // past page 0's half-way line at 0.25; 13 stop short of it.
    DragLeft(13, 40);
    EXPECT_LT(X(), 0.25f);
    EXPECT_TRUE(changes.empty());
    f.Move({FingerAt(14, 40), 0});
    EXPECT_GT(X(), 0.25f);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(scroll.currentPage, 1);

    // Released while moving fast to the left: one page more, then the snap.
    f.Up({FingerAt(14, 40), 0});
    EXPECT_EQ(changes, (std::vector<int>{1, 2}));
    f.Frames(19);
    EXPECT_LT(X(), 1);
    f.Frames(2);  // 0.35 s after the release
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(DotColor(2), kOn);
    EXPECT_EQ(DotColor(1), kOff);
    EXPECT_EQ(DotColor(0), kOff);

    // The fling never passes the last page.
    f.Down({0, 0});
    f.Move({-20, 0});
    for (int i = 1; i <= 5; ++i) f.Move({-20 - 40.0f * float(i), 0});
    f.Up({-220, 0});
    EXPECT_EQ(scroll.currentPage, 2);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UIScrollTest, SlowDragShortOfTheHalfwayLineSnapsBack) {
    scroll.SetupScroll(3);
    scroll.SetPositionOnPage(0);
    DragLeft(54, 8);  // 480 units/s, to 432 / 2160 = 0.2
    EXPECT_NEAR(X(), 0.2f, 1e-4f);
    for (int i = 0; i < 30; ++i) f.Move({FingerAt(54, 8), 0});  // the finger rests
    f.Up({FingerAt(54, 8), 0});
    EXPECT_TRUE(changes.empty());
    f.Frames(21);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(scroll.currentPage, 0);
}

TEST_F(UIScrollTest, PageIndicesStayWithinThePagesAndOnePageNeverMoves) {
    scroll.SetupScroll(3);
    scroll.SetPositionOnPage(2);
    // A category with fewer pages keeps no page beyond them.
    scroll.SetupScroll(2);
    EXPECT_EQ(scroll.currentPage, 1);
    scroll.SetPositionOnPage(7);
    EXPECT_EQ(scroll.currentPage, 1);
    EXPECT_FLOAT_EQ(X(), 1);
    scroll.SetPositionOnPage(-3);
    EXPECT_EQ(scroll.currentPage, 0);
    scroll.ChangeCurrentPage(-1);
    EXPECT_EQ(scroll.currentPage, 0);
    EXPECT_TRUE(changes.empty());

    scroll.SetupScroll(1);
    EXPECT_FLOAT_EQ(scroll.nodesnPosOffset, 0);
    EXPECT_FALSE(std::isnan(scroll.nodesnPosOffsetHalf));
    scroll.SetPositionOnPage(1);
    EXPECT_EQ(scroll.currentPage, 0);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(DotColor(0), kOn);
    DragLeft(15, 40);
    f.Up({FingerAt(15, 40), 0});
    f.Frames(30);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(scroll.currentPage, 0);
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, 0);

    scroll.SetupScroll(0);
    scroll.SetPositionOnPage(0);
    DragLeft(3, 40);
    f.Up({FingerAt(3, 40), 0});
    EXPECT_EQ(scroll.currentPage, 0);
    EXPECT_TRUE(changes.empty());
}
