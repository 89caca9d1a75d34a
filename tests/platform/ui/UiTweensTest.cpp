/*
 * Tweens are started on a headless canvas and then stepped frame by frame, up to the point where
 * they end, are killed or lose their component. The second test drags a ScrollView with queued
 * pointer events. Its end-drag callback starts a snap tween while the fling still has speed, and
 * the tween has to win.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiTweens.h"

TEST(UiTweensTest, FadesAndRectTweensReachTheirEnds) {
    UiFixture f;
    UIRect& r = UiBuild::CreateStretchedRect(f.root(), "sheet");
    UIImage& image = r.node().AddComponent<UIImage>();
    UIPanel& panel = r.node().AddComponent<UIPanel>();
    UIRect& label = UiBuild::CreateRect(r.node(), "label", {0, 0}, {100, 40});
    UIText& text = label.node().AddComponent<UIText>();
    text.color = {1, 0, 0, 0};

    UiTweens::Fade(image, 0.25f, 0.5f);
    UiTweens::Fade(panel, 0, 0.5f);
    UiTweens::ColorTo(text, {0, 0, 1, 1}, 0.5f);
    UiTweens::AnchorMax(r, {1, 0.5f}, 0.5f);
    UiTweens::AnchorPosY(label, -120, 0.5f);
    UiTweens::SizeDelta(label, {560, 18}, 0.5f);
    // Fifteen frames are 0.25 s, half of each tween, so alpha must lie strictly between 1 and 0.25
    // here.
    f.Frames(15);
    EXPECT_GT(image.color.a, 0.25f);
    EXPECT_LT(image.color.a, 1);
    f.Frames(15);
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);
    EXPECT_FLOAT_EQ(panel.alpha, 0);
    EXPECT_EQ(text.color, Color(0, 0, 1, 1));
    EXPECT_EQ(r.anchorMax(), Vec2(1, 0.5f));
    EXPECT_FLOAT_EQ(label.anchoredPosition().y, -120);
    EXPECT_EQ(label.sizeDelta(), Vec2(560, 18));

    // They are tweens of the node: killing the node's tweens stops them.
    UiTweens::Fade(image, 1, 1);
    f.Frames(10);
    float a = image.color.a;
    // The earlier tweens on this node have ended, so the running fade is the one left to count.
    EXPECT_EQ(Tweens::Kill(r.node()), 1);
    f.Frames(10);
    EXPECT_FLOAT_EQ(image.color.a, a);

    // A removed component is no longer written.
    UiTweens::Fade(image, 1, 1);
    // The fade still has most of its second to run when its target goes; image must not be read
    // from here on.
    Destroy(&image);
    f.Frames(30);
    EXPECT_TRUE(r.node().IsAlive());
}

TEST(UiTweensTest, ScrollSnapAfterAFlingLandsExactly) {
    UiFixture f;
    UIRect& view = UiBuild::CreateRect(f.root(), "viewport", {0, 0}, {1080, 600});
    view.node().AddComponent<UIImage>();
    UIRect& content = UiBuild::CreateRect(view.node(), "content", {0, 0}, {3240, 590});
    content.SetAnchors({0, 0.5f}, {0, 0.5f});
    content.SetPivot({0, 0.5f});
    content.SetAnchoredPosition({0, 0});
    ScrollView& scroll = view.node().AddComponent<ScrollView>();
    scroll.content = &content;
    scroll.vertical = false;
    // Snap on release, as a paged scroll does.
    float releaseVelocity = 0;
    scroll.onEndDrag.Subscribe([&] {
        releaseVelocity = scroll.velocity.x;
        UiTweens::HorizontalNormalizedPos(scroll, 0.5f, 0.35f).SetEase(Ease::OutSine);
    });

    f.Down({0, 0});
    for (int i = 1; i <= 10; ++i) f.Move({-50.0f * i, 0});
    f.Up({-500, 0});
    EXPECT_LT(releaseVelocity, -800);
    // The snap lasts 0.35 s, or 21 frames, so 25 leave a margin. The scroll range is 3240 - 1080 =
    // 2160, which puts normalised 0.5 at x -1080.
    f.Frames(25);
    EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, -1080);
    f.Frames(30);  // inertia does not drift it afterwards
    EXPECT_FLOAT_EQ(content.anchoredPosition().x, -1080);
}
