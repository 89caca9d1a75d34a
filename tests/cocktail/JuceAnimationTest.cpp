#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cocktail/BlendFixture.h"
#include "core/settings/GameSounds.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"

namespace {

using Mode = JuceAnimation::BlendMode;

struct JuceAnimationTest : ::testing::Test, BlendFixture {
    Node& JuiceMesh() { return juice->mr->node(); }
};

TEST_F(JuceAnimationTest, EachModeEndsFullAndStill) {
    struct Case {
        Mode mode;
        float fillAtStart, speedAtStart;
        float settleSeconds;  // until the glass is full and still
    };
    for (const Case c : {Case{Mode::instant, 1, 0, 0}, Case{Mode::onlyJuice, 0, 1, 8.4f}}) {
        juice->InitCoctail(catalogue.coctails[0], c.mode);
        EXPECT_FLOAT_EQ(Fill(), c.fillAtStart) << int(c.mode);
        EXPECT_FLOAT_EQ(Speed(), c.speedAtStart) << int(c.mode);
        if (c.mode == Mode::onlyJuice) {
            Seconds(5);  // full after 2 s, still churning until 5.3 s
            EXPECT_FLOAT_EQ(Fill(), 1);
            EXPECT_FLOAT_EQ(Speed(), 1);
        }
        Seconds(c.settleSeconds);
        EXPECT_FLOAT_EQ(Fill(), 1) << int(c.mode);
        EXPECT_FLOAT_EQ(Speed(), 0) << int(c.mode);
        EXPECT_TRUE(juice->balls.empty());
    }
    // The glass's own copy, coloured from both ends of the gradient.
    EXPECT_NE(juice->juice, BlendScreenTemplates::BuildBlenderStage(f.scene(), &levels).mr->sharedMaterial());
    EXPECT_EQ(Juice().GetColor("_TopColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(Juice().GetColor("_CapColor"), Color(1, 0, 0, 1));
    EXPECT_EQ(Juice().GetColor("_BottomColor"), Color(0, 0, 1, 1));
}

TEST_F(JuceAnimationTest, WithBallsLoadsTheOldProgressThenBlendsIt) {
    juice->InitCoctail(catalogue.coctails[0], Mode::withBalls, {2, 0, 3});
    EXPECT_FALSE(JuiceMesh().activeSelf());
    EXPECT_FLOAT_EQ(Fill(), 0);
    EXPECT_FLOAT_EQ(Speed(), 1);
    Seconds(0.5f);
    ASSERT_EQ(juice->balls.size(), 5u);
    EXPECT_EQ(BallsOfKind(0), 2);
    EXPECT_EQ(BallsOfKind(2), 3);
    for (Node* b : juice->balls) EXPECT_EQ(b->layer, LayerNames::UI);

    juice->JuiceTheBalls();
    EXPECT_TRUE(JuiceMesh().activeSelf());
    // 0.3 s, a tenth of a second per ball, 0.5 s, then a second to still.
    Seconds(0.3f + 0.5f + 0.5f + 1.1f);
    EXPECT_FLOAT_EQ(Fill(), 1);
    EXPECT_FLOAT_EQ(Speed(), 0);
    for (Node* b : juice->balls) EXPECT_FALSE(b->activeSelf());
}

TEST_F(JuceAnimationTest, OverlappingThrowsKeepTheirOwnKindAndCount) {
    juice->InitCoctail(catalogue.coctails[0], Mode::withBalls, {0, 0, 0});
    // A slow frame: the second throw starts while the first is still spawning.
    juice->ThrowFruits(0, 6);
    juice->ThrowFruits(1, 2);
    EXPECT_EQ(juice->ballN, 1);
    EXPECT_EQ(juice->amount, 2);
    Seconds(1);
    EXPECT_EQ(juice->balls.size(), 8u);
    EXPECT_EQ(BallsOfKind(0), 6);
    EXPECT_EQ(BallsOfKind(1), 2);
    // An ingredient the cocktail does not have throws nothing.
    juice->ThrowFruits(3, 4);
    Seconds(0.2f);
    EXPECT_EQ(juice->balls.size(), 8u);
}

TEST_F(JuceAnimationTest, ThrownBallsFallIntoTheJarAndComeToRest) {
    juice->InitCoctail(catalogue.coctails[0], Mode::withBalls, {4, 4, 0});
    Seconds(0.3f);
    juice->ThrowFruits(2, 6);
    Seconds(6);
    ASSERT_EQ(juice->balls.size(), 14u);
    Node& blender = juice->node();
    for (Node* b : juice->balls) {
        // In the blender's frame: inside the jar (floor 0.25, rim 0.62, axis
        // through x 0, z 0.0861, inner radius 0.1 to 0.115).
        const Vec3 p = blender.InverseTransformPoint(b->Position());
        const float r = std::hypot(p.x, p.z - 0.0861f);
        EXPECT_LT(r, 0.115f) << b->name;
        EXPECT_GT(p.y, 0.25f) << b->name;
        EXPECT_LT(p.y, 0.45f) << b->name;
        EXPECT_TRUE(b->GetComponent<Rigidbody>()->IsSleeping()) << b->name;
    }
}

TEST_F(JuceAnimationTest, ASecondInitStopsTheFirstSequenceAndReleasesItsMaterial) {
    juice->InitCoctail(catalogue.coctails[0], Mode::onlyJuice);
    std::weak_ptr<Material> first = juice->juice;
    Seconds(1);
    juice->InitCoctail(catalogue.coctails[1], Mode::onlyJuice);
    EXPECT_TRUE(first.expired());
    // The first fill would stop the churn 5.3 s after it began.
    Seconds(5);
    EXPECT_FLOAT_EQ(Speed(), 1);
    Seconds(3.5f);
    EXPECT_FLOAT_EQ(Speed(), 0);

    // A loading blender that is set up again spawns no more of the old
    // balls, and the ones it had are gone, so a later blend blends only its own.
    juice->InitCoctail(catalogue.coctails[0], Mode::withBalls, {20, 0, 0});
    f.Frames(2);
    ASSERT_FALSE(juice->balls.empty());
    const size_t childrenLoaded = juice->node().children().size();
    const size_t loaded = juice->balls.size();
    juice->InitCoctail(catalogue.coctails[0], Mode::withBalls, {1, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(juice->balls.size(), 1u);
    EXPECT_EQ(juice->node().children().size(), childrenLoaded - loaded + 1);
}

TEST(JuceAnimationSoundTest, TheMotorRunsWhileTheFruitsAreBlended) {
    HeadlessAudio& audio = AudioService::Install<HeadlessAudio>();
    struct Case {
        std::vector<int> loaded;
        size_t motorClips;  // 0.3 s in, then every 1.3 s while fruits vanish
    };
    // Five balls blend for 1 s (one clip); twenty for 2.5 s (two).
    for (const Case& c : {Case{{2, 0, 3}, 1}, Case{{10, 5, 5}, 2}}) {
        BlendFixture blend;
        blend.juice->InitCoctail(blend.catalogue.coctails[0], Mode::withBalls, c.loaded);
        blend.Seconds(0.5f);
        audio.ClearCalls();
        blend.juice->JuiceTheBalls();
        blend.juice->JuiceTheBalls();  // asked twice: still one motor
        const long long asked = blend.f.engine.clock().frameCount();
        blend.Seconds(6);
        std::vector<long long> motor;
        for (const HeadlessAudio::Call& call : audio.calls())
            if (call.clip == ClipId(SoundId::Blender)) motor.push_back(call.frame - asked);
        ASSERT_EQ(motor.size(), c.motorClips) << c.loaded[0];
        EXPECT_NEAR(double(motor[0]), 0.3 * 60, 1);
        if (motor.size() > 1) {
            EXPECT_NEAR(double(motor[1] - motor[0]), 1.3 * 60, 1);
        }
    }
    AudioService::Install(nullptr);
}

}  // namespace
