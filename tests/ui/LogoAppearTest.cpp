/*
 * Checks that a logo authored off-centre drops onto the centre line at its own height, and regains
 * its full vertical scale only after the drop.
 */
#include <gtest/gtest.h>

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UiFixture.h"
#include "ui/LogoAppear.h"

namespace {

TEST(LogoAppear, DropsFromAboveSqueezedAndRestsAtItsHeightOnTheCentreLine) {
    UiFixture f;
    UIRect& logo = f.Box(f.root(), "logo", {300, 200}, {400, 400});  // authored off-centre
    logo.node().AddComponent<LogoAppear>();
    f.Frames(1);  // Start: the drop begins and takes this frame's step
    EXPECT_FLOAT_EQ(logo.anchoredPosition().x, 0);
    // One step in, the logo must still be over 1100 units above its resting height of 200.
    EXPECT_GT(logo.anchoredPosition().y, 1300);
    EXPECT_FLOAT_EQ(logo.node().localScale.y, LogoAppear::kStartScaleY) << "the settle waits for the drop";

    f.Frames(17);  // 18 steps: 0.3 s
    EXPECT_FLOAT_EQ(logo.anchoredPosition().y, 200);
    f.Frames(60);
    EXPECT_FLOAT_EQ(logo.anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(logo.node().localScale.x, 1);
    EXPECT_FLOAT_EQ(logo.node().localScale.y, 1);
}

}  // namespace
