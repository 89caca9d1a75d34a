#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"
#include "ui/FeedbackText.h"

namespace {

struct FeedbackTextTest : ::testing::Test {
    EngineFixture f;

    // A praise label with `plates` slots, built as the HUD content is.
    FeedbackText& Make(int plates) {
        Template t{"praise", [plates](Node& root) {
                       root.AddComponent<UIRect>();
                       root.AddComponent<Canvas>().Configure();
                       FeedbackText& fb = root.AddComponent<FeedbackText>();
                       for (int i = 0; i < plates; ++i) {
                           UIRect& plate = UiBuild::CreateRect(root, "plate" + std::to_string(i));
                           UIImage& back = plate.node().AddComponent<UIImage>();
                           back.SetEnabled(false);
                           UIRect& label = UiBuild::CreateStretchedRect(plate.node(), "label");
                           label.node().AddComponent<UIText>().SetEnabled(false);
                           fb.backs.push_back(&back);
                       }
                       fb.myColor = Color(1, 0.5f, 0.2f, 0.3f);
                       fb.moveCurve = AnimationCurve::Linear(0, 0, 1, 1);
                   }};
        return *f.scene().Instantiate(t).GetComponent<FeedbackText>();
    }
};

TEST_F(FeedbackTextTest, PraiseShowsOnAFreePlateAndIsDroppedWhenAllAreBusy) {
    FeedbackText& one = Make(1);
    ASSERT_EQ(one.textsCount, 1);
    ASSERT_NE(one.texts[0], nullptr);

    // Slot times start at 0: nothing shows in the first two seconds.
    one.PutText("EARLY");
    EXPECT_FALSE(one.texts[0]->enabled());
    f.Frames(125);

    one.PutText("AMAZING!");
    EXPECT_TRUE(one.texts[0]->enabled());
    EXPECT_TRUE(one.backs[0]->enabled());
    EXPECT_EQ(one.texts[0]->text, "AMAZING!");
    EXPECT_FLOAT_EQ(one.texts[0]->color.a, 0);  // fades in from nothing
    EXPECT_FLOAT_EQ(one.texts[0]->color.r, 1);
    EXPECT_EQ(one.backs[0]->node().GetComponent<UIRect>()->anchoredPosition(), Vec2(0, -180));

    f.Frames(60);
    one.PutText("OMG!");  // one second later: the only plate is busy
    EXPECT_EQ(one.texts[0]->text, "AMAZING!");
    // The label is gone after its two fades and the plate slid up to 0.
    f.Frames(5);
    EXPECT_FALSE(one.texts[0]->enabled());
    EXPECT_FALSE(one.backs[0]->enabled());
    EXPECT_NEAR(one.backs[0]->node().GetComponent<UIRect>()->anchoredPosition().y, 0, 1e-3f);

    FeedbackText& two = Make(2);
    f.Frames(125);
    two.PutText("SIC!");
    f.Frames(60);
    two.PutText("NOICE!");
    EXPECT_EQ(two.texts[0]->text, "SIC!");
    EXPECT_EQ(two.texts[1]->text, "NOICE!");
    EXPECT_TRUE(two.texts[1]->enabled());
    EXPECT_EQ(FeedbackText::instance, &one);  // the first one keeps the instance
}

}  // namespace
