#include <gtest/gtest.h>

#include "platform/render/TextMesh3D.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"
#include "ui/TextPool.h"

namespace {

// Owns the fade routines, as the game controller does.
class Runner : public Component {};

struct TextPoolTest : ::testing::Test {
    EngineFixture f;
    TextPool pool;
    Runner* runner = nullptr;

    void SetUp() override {
        pool.CreatePool(f.scene(), 5);
        pool.speed = 1;
        pool.yOffset = 1;
        pool.Setup();
        runner = &f.scene().CreateNode("runner").AddComponent<Runner>();
    }
};

TEST_F(TextPoolTest, AFullPoolDropsTheRequestAndLeavesSlotZeroAlone) {
    // Six fruits within one second, a slot busy for 1 s each.
    for (int k = 0; k < 5; ++k) {
        const float t = 0.1f * float(k);
        EXPECT_EQ(pool.PutText("+1", t, 1, Vec3(float(k), 0, 0), Color::White(), 1), k);
        runner->StartRoutine(pool.Colorfy(k));
    }
    const float alpha0 = pool.texts[0]->color.a;
    const int sixth = pool.PutText("+1", 0.6f, 1, Vec3(9, 9, 9), Color::White(), 1);
    EXPECT_EQ(sixth, -1);
    EXPECT_EQ(pool.poolTime[0], 0.0f);  // nothing was placed
    EXPECT_EQ(pool.pos, Vec3(9, 9, 9));
    EXPECT_EQ(pool.pool[0]->Position().x, 0.0f);
    runner->StartRoutine(pool.Colorfy(sixth));  // a no-op: slot 0's fade is not restarted
    EXPECT_EQ(pool.texts[0]->color.a, alpha0);

    // One second after its placement slot 0 is free again; slot 1 is not yet.
    EXPECT_EQ(pool.PutText("+1", 1.0f, 1, Vec3(5, 0, 0), Color::White(), 1), 0);
    EXPECT_EQ(pool.pool[0]->Position(), Vec3(5, 0, 0));
    EXPECT_EQ(pool.PutText("+1", 1.05f, 1, Vec3(6, 0, 0), Color::White(), 1), -1);  // dropped again
    EXPECT_EQ(pool.pool[0]->Position(), Vec3(5, 0, 0));
}

TEST_F(TextPoolTest, ATextRisesGrowsAndFadesOutOverItsSpeed) {
    for (float speed : {1.0f, 2.0f}) {
        pool.speed = speed;
        pool.Setup();
        const int i = pool.PutText("+1", 0, 1, Vec3(0, 2, 3), Color::White(), 1);
        Node& node = *pool.pool[size_t(i)];
        TextMesh3D& text = *node.GetComponent<TextMesh3D>();
        EXPECT_TRUE(node.activeSelf());
        EXPECT_EQ(text.text, "+1");
        EXPECT_FLOAT_EQ(node.localScale.x, 0.5f);
        runner->StartRoutine(pool.Colorfy(i));
        EXPECT_FLOAT_EQ(text.color.a, 1 - 0.0162f / speed);

        // 62 frames of fading at speed 1 (about 1.03 s), 124 at speed 2.
        const int frames = speed == 1 ? 62 : 124;
        f.Frames(frames - 1);
        EXPECT_TRUE(node.activeSelf()) << speed;
        EXPECT_NEAR(node.localScale.x, 1.0f, 1e-4f);
        EXPECT_NEAR(node.Position().y, 2 + pool.yOffset, 0.02f);
        f.Frames(1);
        EXPECT_FALSE(node.activeSelf()) << speed;
        EXPECT_FLOAT_EQ(text.color.a, 0);
    }
}

// A fade lasts 62 frames but the slot is free after 60: the text placed
// there then must not be faded or hidden by the previous text's fade.
TEST_F(TextPoolTest, ASlotReusedBeforeItsFadeEndsKeepsTheNewText) {
    const int first = pool.PutText("+1", Time::time(), 1, Vec3(), Color::White(), 1);
    runner->StartRoutine(pool.Colorfy(first));
    f.Frames(60);
    const int second = pool.PutText("+1", Time::time(), 1, Vec3(), Color::White(), 1);
    ASSERT_EQ(second, first);
    runner->StartRoutine(pool.Colorfy(second));
    const float alpha = pool.texts[size_t(second)]->color.a;
    EXPECT_FLOAT_EQ(alpha, 1 - 0.0162f);
    f.Frames(5);  // the old fade would have hidden it by now
    EXPECT_TRUE(pool.pool[size_t(second)]->activeSelf());
    EXPECT_NEAR(pool.texts[size_t(second)]->color.a, 1 - 6 * 0.0162f, 1e-5f);
    f.Frames(57);
    EXPECT_FALSE(pool.pool[size_t(second)]->activeSelf());  // its own fade still ends it
}

TEST_F(TextPoolTest, PutTextXGrowsFromNothingAndRisesBySide) {
    pool.yOffset = 0.5f;
    const int i = pool.PutTextX("+1", 0, 1, Vec3(0, 1, 0), Color::White(), -2);
    EXPECT_FLOAT_EQ(pool.pool[size_t(i)]->localScale.x, 0.0f);
    f.Frames(70);
    EXPECT_NEAR(pool.pool[size_t(i)]->Position().y, 0.0f, 1e-4f);

    pool.PutText(0.5f, 1, 1, 2, 3);  // places without showing, in the first free slot
    EXPECT_EQ(pool.pool[1]->Position(), Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(pool.poolTime[1], 0.5f);
    EXPECT_FALSE(pool.pool[1]->activeSelf());
}

}  // namespace
