#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/scene/Layers.h"

namespace {
void ExpectRect(const Rect2& r, Rect2 want) {
    EXPECT_NEAR(r.min.x, want.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, want.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, want.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, want.max.y, 1e-3f);
}
}  // namespace

// A 400 x 200 parent whose lower-left corner sits at (100, 300) on the canvas.
TEST(LayoutTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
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
    corner.SetAnchoredPosition({-10, -10});
    UIRect& fill = UiBuild::CreateStretchedRect(panel.node(), "fill");
    UIRect& inner = UiBuild::CreateRect(fill.node(), "inner", {0, 0}, {10, 10});
    inner.SetAnchors({0, 0}, {0, 0});
    inner.SetAnchoredPosition({5, 5});

    panel.SetSizeDelta({600, 300});
    ExpectRect(corner.WorldRect(), {{540 + 300 - 20, 960 + 150 - 20}, {540 + 300, 960 + 150}});
    ExpectRect(fill.WorldRect(), panel.WorldRect());
    ExpectRect(inner.WorldRect(), {{240, 810}, {250, 820}});
    EXPECT_EQ(corner.anchoredPosition(), Vec2(-10, -10));

    // The maximum anchor of a panel that springs up from below the screen.
    UIRect& sheet = UiBuild::CreateStretchedRect(f.root(), "sheet");
    sheet.SetAnchors({0, -0.7f}, {1, 0.5f});
    UIRect& title = UiBuild::CreateRect(sheet.node(), "title", {0, -50}, {200, 100});
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetAnchoredPosition({0, -50});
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
    EXPECT_FALSE(r.ContainsPoint({540 + 95, 960}));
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
    const Case cases[] = {
        {1080, 1920, 1, {0, 0}},
        {540, 960, 0.5f, {0, 0}},
        {1080, 2400, 1, {0, 240}},   // taller phone: bars above and below
        {1920, 1080, 0.5625f, {656.25f, 0}},  // landscape window: bars at the sides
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
    }
}

TEST(CanvasTest, TouchOnAScaledScreenHitsInCanvasUnits) {
    UiFixture f;
    f.engine.screen().width = 1080;
    f.engine.screen().height = 2400;  // canvas from y = 240 to 2160
    UiFixture::Counts n;
    UIRect& r = UiBuild::CreateRect(f.root(), "b", {0, 0}, {100, 100});
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetAnchoredPosition({0, 0});
    r.node().AddComponent<UIImage>();
    r.node().AddComponent<PushButton>().onClick.Subscribe([&] { ++n.click; });
    f.engine.input().Queue({PointerEvent::Kind::Down, {50, 250}, 0});
    f.engine.input().Queue({PointerEvent::Kind::Up, {50, 250}, 0});
    f.Frames(1);
    EXPECT_EQ(n.click, 1);
    f.engine.input().Queue({PointerEvent::Kind::Down, {50, 230}, 0});  // in the bar below the canvas
    f.engine.input().Queue({PointerEvent::Kind::Up, {50, 230}, 0});
    f.Frames(1);
    EXPECT_EQ(n.click, 1);
}
