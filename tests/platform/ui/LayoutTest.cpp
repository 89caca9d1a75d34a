/*
 * Checks where UI rectangles land in canvas units and how the canvas maps to the screen. The first
 * tests build rectangles under the fixture's root, change anchors, sizes, scale or position, and
 * read the result back through WorldRect or ContainsPoint. The canvas tests vary the screen size
 * and insets, comparing the fit and the layout area with values worked out by hand. The last one
 * joins both halves: it sets the engine's screen, queues touches in pixels and expects
 * edge-anchored buttons to be hit where the layout area puts them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/scene/Layers.h"

namespace {
// Non-fatal checks, so one wrong rectangle reports each edge that is off. Near 2000 canvas units
// neighbouring floats are about 0.0001 apart, so 1e-3 leaves room for a few roundings.
void ExpectRect(const Rect2& r, Rect2 want) {
    EXPECT_NEAR(r.min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, want.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, want.max.y, 1e-3f);
}
}  // namespace

// A 400 x 200 parent whose lower-left corner sits at (100, 300) on the canvas.
TEST(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // The anchors pick a box inside the parent, sizeDelta is added to that box's size, and the
    // pivot is the point that anchoredPosition moves. For "stretch with margins" the box is the
    // whole 400 x 200 parent, the size becomes 380 x 160, and the centred pivot splits the loss
    // into 10 at each side and 20 at top and bottom.
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect2 world;
    };
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}, {{280, 390}, {320, 410}}},
        {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -5}, {40, 20}, {{290, 385}, {330, 405}}},
        {"lower-left pivot at top-right anchor", {1, 1}, {1, 1}, {0, 0}, {0, 0}, {40, 20}, {{500, 500}, {540, 520}}},
        {"top-right pivot inside top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {40, 20}, {{450, 470}, {490, 490}}},
        {"stretch fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {{100, 300}, {500, 500}}},
        {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {{110, 320}, {490, 480}}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 30}, {{100, 310}, {500, 340}}},
        {"left half, pivot left", {0, 0}, {0.5f, 1}, {0, 0.5f}, {5, 0}, {0, 0}, {{105, 300}, {305, 500}}},
    };
    UiFixture f;
    // Offsets count from the centre of the 1080 x 1920 canvas: the middle is (540 - 240, 960 -
    // 560) = (300, 400), which gives the corner (100, 300).
    UIRect& parent = UiBuild::CreateRect(f.root(), "parent", {-240, -560}, {400, 200});
    ExpectRect(parent.WorldRect(), {{100, 300}, {500, 500}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIRect& r = UiBuild::CreateRect(parent.node(), c.what);
        r.SetAnchors(c.anchorMin, c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetSizeDelta(c.sizeDelta);
        r.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(r.WorldRect(), c.world);
        EXPECT_EQ(r.anchoredPosition(), c.anchoredPosition);
        EXPECT_EQ(r.node().layer, LayerNames::UI);
    }
}

TEST(LayoutTest, ChildrenStayOnTheirAnchorsWhenTheParentChanges) {
    UiFixture f;
    UIRect& panel = UiBuild::CreateRect(f.root(), "panel", {0, 0}, {400, 200});
    UIRect& corner = UiBuild::CreateRect(panel.node(), "corner", {-10, -10}, {20, 20});
    corner.SetAnchors({1, 1}, {1, 1});
    // Set again after the anchors, so the test does not depend on what changing anchors does to
    // the offset.
    corner.SetAnchoredPosition({-10, -10});
    UIRect& fill = UiBuild::CreateStretchedRect(panel.node(), "fill");
    UIRect& inner = UiBuild::CreateRect(fill.node(), "inner", {0, 0}, {10, 10});
    inner.SetAnchors({0, 0}, {0, 0});
    inner.SetAnchoredPosition({5, 5});

    panel.SetSizeDelta({600, 300});
    ExpectRect(corner.WorldRect(), {{540 + 300 - 20, 960 + 150 - 20}, {540 + 300, 960 + 150}});
    ExpectRect(fill.WorldRect(), panel.WorldRect());
    // The grown panel's lower-left corner is (540 - 300, 960 - 150) = (240, 810). The change has
    // to pass through fill to reach this grandchild, whose centre sits 5 units in from that
    // corner.
    ExpectRect(inner.WorldRect(), {{240, 810}, {250, 820}});
    EXPECT_EQ(corner.anchoredPosition(), Vec2(-10, -10));

    // The maximum anchor of a panel that springs up from below the screen.
    UIRect& sheet = UiBuild::CreateStretchedRect(f.root(), "sheet");
    sheet.SetAnchors({0, -0.7f}, {1, 0.5f});
    UIRect& title = UiBuild::CreateRect(sheet.node(), "title", {0, -50}, {200, 100});
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetAnchoredPosition({0, -50});
    // Only the top edge moves: -0.2 * 1920 = -384, below the canvas. The title's centre hangs 50
    // under that edge and it is 100 high, so both tops coincide.
    sheet.SetAnchorMax({1, -0.2f});
    EXPECT_NEAR(sheet.WorldRect().max.y, -384, 1e-3f);
    EXPECT_NEAR(title.WorldRect().max.y, -384, 1e-3f);
    sheet.SetAnchorMax({1, 0.5f});
    EXPECT_NEAR(title.WorldRect().max.y, 960, 1e-3f);
}

TEST(LayoutTest, ScaleSqueezesAboutThePivotAndMovesHitArea) {
    UiFixture f;
    UIRect& r = UiBuild::CreateRect(f.root(), "button", {0, 0}, {200, 100});
    r.node().localScale = {0.9f, 0.9f, 1};
    ExpectRect(r.WorldRect(), {{540 - 90, 960 - 45}, {540 + 90, 960 + 45}});
    EXPECT_TRUE(r.ContainsPoint({540 + 89, 960}));
    // Inside the unscaled half width of 100 but outside the scaled one of 90, so this fails if the
    // hit test ignores scale.
    EXPECT_FALSE(r.ContainsPoint({540 + 95, 960}));
    // A rectangle squeezed to nothing must not be hit even at its own pivot.
    r.node().localScale = {0, 0, 1};
    EXPECT_FALSE(r.ContainsPoint({540, 960}));

    // The node's world position is its pivot in canvas units, so position
    // tweens and shakes move UI nodes too.
    r.node().localScale = Vec3::One();
    EXPECT_NEAR(r.node().Position().x, 540, 1e-3f);
    r.node().SetPosition({100, 200, 0});
    EXPECT_NEAR(r.anchoredPosition().x, 100 - 540, 1e-3f);
    r.SetWidth(50);
    EXPECT_FLOAT_EQ(r.Size().x, 50);
}

TEST(CanvasTest, ReferenceCanvasFitsTheScreenCentred) {
    struct Case {
        int w, h;
        float scale;
        Vec2 offset;
    };
    // The scale is the smaller of w / 1080 and h / 1920, and the offset halves what is left over.
    // For 1920 x 1080 that is 0.5625, and (1920 - 607.5) / 2 = 656.25 pixels at each side.
    const Case cases[] = {
        {1080, 1920, 1, {0, 0}},
        {540, 960, 0.5f, {0, 0}},
        {1080, 2400, 1, {0, 240}},            // taller phone: more screen above and below
        {1920, 1080, 0.5625f, {656.25f, 0}},  // landscape window: more at the sides
    };
    UiFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        f.engine.screen().width = c.w;
        f.engine.screen().height = c.h;
        Canvas::Fit fit = Canvas::CurrentFit();
        EXPECT_FLOAT_EQ(fit.scale, c.scale);
        EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3f);
        EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3f);
        Vec2 top = Canvas::CanvasToScreen({1080, 1920});
        EXPECT_NEAR(top.x, c.offset.x + 1080 * c.scale, 1e-3f);
        Vec2 back = Canvas::ScreenToCanvas(top);
        EXPECT_NEAR(back.x, 1080, 1e-3f);
        EXPECT_NEAR(back.y, 1920, 1e-3f);
        // The whole screen in canvas units reaches every pixel.
        const Rect2 screen = Canvas::CurrentScreenArea();
        EXPECT_NEAR(Canvas::CanvasToScreen(screen.min).x, 0, 1e-3f);
        EXPECT_NEAR(Canvas::CanvasToScreen(screen.min).y, 0, 1e-3f);
        EXPECT_NEAR(Canvas::CanvasToScreen(screen.max).x, float(c.w), 1e-2f);
        EXPECT_NEAR(Canvas::CanvasToScreen(screen.max).y, float(c.h), 1e-2f);
    }
}

TEST(CanvasTest, LayoutAreaIsTheSafeAreaUpToAPortraitColumn) {
    struct Case {
        const char* what;
        ScreenInfo screen;
        Rect2 area;
    };
    // Insets run left, right, top, bottom, in pixels. With the notch at the side, the safe area
    // spans -1006.67 to 2246.67 canvas units; its centre is 620, and the 1440-wide column around
    // it gives -100 to 1340. In the clamped case the negative insets count as 0 and the oversized
    // right one takes only 270 units, a quarter of the width.
    const Case cases[] = {
        {"reference", {1080, 1920, 160, {}}, {{0, 0}, {1080, 1920}}},
        {"19.5:9 phone", {780, 1688, 160, {}}, {{0, -208.62f}, {1080, 2128.62f}}},
        {"notch and home bar", {1080, 2400, 160, {0, 0, 90, 60}}, {{0, -180}, {1080, 2070}}},
        {"notch at the side, landscape", {1920, 1080, 160, {90, 0, 0, 0}}, {{-100, 0}, {1340, 1920}}},
        {"4:3 tablet", {768, 1024, 160, {}}, {{-180, 0}, {1260, 1920}}},
        {"landscape: a 3:4 column", {1600, 900, 160, {}}, {{-180, 0}, {1260, 1920}}},
        {"insets out of range are clamped", {1080, 1920, 160, {-50, 5000, 0, -1}}, {{0, 0}, {810, 1920}}},
        {"no screen yet", {0, 0, 160, {}}, {{0, 0}, {1080, 1920}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rect2 a = Canvas::LayoutArea(c.screen);
        EXPECT_NEAR(a.min.x, c.area.min.x, 0.05f);
        EXPECT_NEAR(a.min.y, c.area.min.y, 0.05f);
        EXPECT_NEAR(a.max.x, c.area.max.x, 0.05f);
        EXPECT_NEAR(a.max.y, c.area.max.y, 0.05f);
    }
}

// Children anchored to the canvas's edges sit at the real edges of the
// screen and follow it when it changes; touches find them there.
TEST(CanvasTest, EdgeAnchoredChildrenFollowTheScreenAndTakeTouchesThere) {
    UiFixture f;
    UiFixture::Counts top, bottom;
    auto corner = [&](const char* name, Vec2 anchor, UiFixture::Counts& n) -> UIRect& {
        PushButton& b = f.Button(f.root(), name, {0, 0}, {100, 100}, n);
        UIRect& r = *b.node().GetComponent<UIRect>();
        r.SetAnchors(anchor, anchor);
        // Using the anchor as pivot too puts the button's own corner exactly on the matching
        // corner of the area, with no part sticking out.
        r.SetPivot(anchor);
        r.SetAnchoredPosition({0, 0});
        return r;
    };
    UIRect& topRight = corner("topRight", {1, 1}, top);
    UIRect& bottomLeft = corner("bottomLeft", {0, 0}, bottom);
    // Takes screen pixels, not canvas units, and sends press and release within one frame.
    auto tap = [&](Vec2 screen) {
        f.engine.input().Queue({PointerEvent::Kind::Down, screen, 0});
        f.engine.input().Queue({PointerEvent::Kind::Up, screen, 0});
        f.Frames(1);
    };

    // A taller phone with a notch of 90 pixels and a home bar of 60.
    f.engine.screen() = {1080, 2400, 160, {0, 0, 90, 60}};
    // The scale is 1 and the offset 240, so pixel y 2260 is canvas y 2020, the middle of the
    // button. This is the first frame after the screen changed, so layout must catch up before the
    // touch is tested.
    tap({1030, 2400 - 90 - 50});
    tap({50, 60 + 50});
    EXPECT_EQ(top.click, 1);
    EXPECT_EQ(bottom.click, 1);
    ExpectRect(topRight.WorldRect(), {{980, 2070 - 100}, {1080, 2070}});
    ExpectRect(bottomLeft.WorldRect(), {{0, -180}, {100, -80}});
    tap({50, 30});  // under the home bar: nothing there
    EXPECT_EQ(bottom.click, 1);

    // Back to the reference screen: where the corners were is empty now.
    f.engine.screen() = {1080, 1920, 160, {}};
    // With no offset now, the same pixel is canvas y 2260, well above the top edge at 1920.
    tap({1030, 2400 - 90 - 50});
    f.Frames(1);
    EXPECT_EQ(top.click, 1);
    ExpectRect(topRight.WorldRect(), {{980, 1820}, {1080, 1920}});
    tap({1030, 1870});
    EXPECT_EQ(top.click, 2);
}
