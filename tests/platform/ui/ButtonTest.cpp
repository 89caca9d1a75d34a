#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIText.h"

TEST(ButtonTest, TopmostButtonTakesTheTouchAndTheOneBelowSeesNothing) {
    UiFixture f;
    UiFixture::Counts below, above, child;
    f.Button(f.root(), "below", {0, 0}, {400, 400}, below);
    PushButton& top = f.Button(f.root(), "above", {100, 0}, {200, 200}, above);  // later sibling: drawn on top
    f.Tap({150, 0});
    EXPECT_EQ(above.click, 1);
    EXPECT_EQ(below.down + below.click, 0);
    f.Tap({-150, 0});
    EXPECT_EQ(below.click, 1);
    EXPECT_EQ(above.click, 1);

    // A button nested inside another wins over its parent, and a label on it
    // (no raycast target) passes the touch to the button.
    f.Button(top.node(), "child", {0, 0}, {50, 50}, child);
    UiBuild::CreateRect(top.node(), "label", {0, 0}, {200, 200}).node().AddComponent<UIText>().text = "PLAY";
    f.Tap({100, 0});
    EXPECT_EQ(child.click, 1);
    EXPECT_EQ(above.click, 1);
    f.Tap({170, 0});
    EXPECT_EQ(above.click, 2);

    // Moving the lower button after the upper one in the sibling order puts
    // it on top.
    below.click = above.click = 0;
    f.root().GetChild(0)->SetSiblingIndex(1);
    f.Tap({150, 0});
    EXPECT_EQ(below.click, 1);
    EXPECT_EQ(above.click, 0);
}

TEST(ButtonTest, ReleaseOutsideIsNotAClickAndLeavingRaisesExit) {
    UiFixture f;
    UiFixture::Counts n;
    PushButton& b = f.Button(f.root(), "b", {0, 0}, {200, 200}, n);
    f.Down({0, 0});
    EXPECT_EQ(n.down, 1);
    EXPECT_TRUE(b.isPressed());
    f.Move({50, 0});
    EXPECT_EQ(n.exit, 0);
    f.Move({300, 0});
    EXPECT_EQ(n.exit, 1);
    f.Move({400, 0});
    EXPECT_EQ(n.exit, 1);  // once per leave
    f.Up({400, 0});
    EXPECT_EQ(n.up, 1);
    EXPECT_EQ(n.click, 0);
    EXPECT_FALSE(b.isPressed());

    // Sliding out and back in before lifting still clicks.
    f.Down({0, 0});
    f.Move({300, 0});
    f.Move({0, 0});
    f.Up({0, 0});
    EXPECT_EQ(n.click, 1);

    // Pressing elsewhere and lifting over the button is not a click either.
    f.Down({400, 0});
    f.Up({0, 0});
    EXPECT_EQ(n.click, 1);
    EXPECT_EQ(n.down, 2);
}

TEST(ButtonTest, NonInteractableButtonIsPressedButNeverClicks) {
    UiFixture f;
    UiFixture::Counts n, under;
    f.Button(f.root(), "under", {0, 0}, {400, 400}, under);
    PushButton& b = f.Button(f.root(), "b", {0, 0}, {200, 200}, n);
    b.interactable = false;
    f.Tap({0, 0});
    EXPECT_EQ(n.down, 1);  // press feedback can still run
    EXPECT_EQ(n.up, 1);
    EXPECT_EQ(n.click, 0);
    EXPECT_EQ(under.down, 0);  // and it still covers what is below

    // A panel that is not interactable disables the buttons in it.
    b.interactable = true;
    UIPanel& panel = f.root().AddComponent<UIPanel>();
    panel.interactable = false;
    EXPECT_FALSE(b.IsInteractable());
    f.Tap({0, 0});
    EXPECT_EQ(n.click, 0);
    panel.interactable = true;
    f.Tap({0, 0});
    EXPECT_EQ(n.click, 1);
}

TEST(ButtonTest, HiddenOrPassThroughUiLeavesTheHitTest) {
    UiFixture f;
    UiFixture::Counts under, over;
    f.Button(f.root(), "under", {0, 0}, {400, 400}, under);
    PushButton& b = f.Button(f.root(), "over", {0, 0}, {200, 200}, over);

    b.node().SetActive(false);
    f.Tap({0, 0});
    EXPECT_EQ(under.click, 1);
    b.node().SetActive(true);
    f.Tap({0, 0});
    EXPECT_EQ(over.click, 1);

    // A panel without blocksRaycasts lets touches through its whole subtree.
    UIPanel& panel = b.node().AddComponent<UIPanel>();
    panel.blocksRaycasts = false;
    f.Tap({0, 0});
    EXPECT_EQ(under.click, 2);
    EXPECT_EQ(over.click, 1);
    panel.blocksRaycasts = true;

    // A disabled image is neither drawn nor hit.
    b.node().GetComponent<UIImage>()->SetEnabled(false);
    f.Tap({0, 0});
    EXPECT_EQ(under.click, 3);

    // Hiding the pressed button mid-press ends the press without a click.
    b.node().GetComponent<UIImage>()->SetEnabled(true);
    f.Down({0, 0});
    b.node().SetActive(false);
    f.Up({0, 0});
    EXPECT_EQ(over.click, 1);
    EXPECT_EQ(under.click, 3);
}

TEST(ButtonTest, GameStillSeesThePressAndCanAskIfItWasOverUi) {
    UiFixture f;
    UiFixture::Counts n;
    f.Button(f.root(), "b", {0, 0}, {200, 200}, n);
    f.Down({0, 0});
    EXPECT_EQ(n.down, 1);
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(UISystem::IsPointerOverUI());
    f.Up({0, 0});
    f.Down({400, 400});
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_FALSE(UISystem::IsPointerOverUI());
    f.Up({400, 400});
}

TEST(ButtonTest, PressIsSeenBeforeUpdateHooksOfTheSameFrame) {
    struct Probe : Component {
        PushButton* button = nullptr;
        bool pressedInUpdate = false;
        void Update() override { pressedInUpdate = pressedInUpdate || button->isPressed(); }
    };
    UiFixture f;
    UiFixture::Counts n;
    PushButton& b = f.Button(f.root(), "b", {0, 0}, {200, 200}, n);
    Probe& probe = f.scene().CreateNode("probe").AddComponent<Probe>();
    probe.button = &b;
    f.Frames(1);
    f.Down({0, 0});
    EXPECT_TRUE(probe.pressedInUpdate);
}

TEST(DrawListTest, DrawOrderColoursAndClip) {
    UiFixture f;
    UIRect& panelRect = UiBuild::CreateRect(f.root(), "panel", {0, 0}, {400, 400});
    UIPanel& panel = panelRect.node().AddComponent<UIPanel>();
    panel.alpha = 0.5f;
    UIImage& back = panelRect.node().AddComponent<UIImage>();
    back.color = {1, 0, 0, 0.8f};
    UIRect& label = UiBuild::CreateRect(panelRect.node(), "label", {0, 0}, {100, 50});
    UIText& text = label.node().AddComponent<UIText>();
    std::vector<UIDrawItem> items;
    UISystem::Current().CollectDrawItems(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, &back);
    EXPECT_EQ(items[1].graphic, &text);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.4f);
    EXPECT_EQ(items[1].corners[0], Vec2(490, 935));
    EXPECT_EQ(items[1].clip, Rect2({0, 0}, {1080, 1920}));
    label.node().SetActive(false);
    UISystem::Current().CollectDrawItems(items);
    EXPECT_EQ(items.size(), 1u);
}
