#include <cmath>

#include "ObjectsFixture.h"
#include "objects/Basket.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"

namespace {
struct BasketTest : ObjectsTest {
    Basket* b = nullptr;
    Node* body = nullptr;
    void Build(float delay = 0) {
        Node& n = MakeNode("basket");
        body = &MakeNode("obj", &n);
        b = &n.AddComponent<Basket>();
        b->point = &MakeNode("point", &n);
        b->obj = body;
        b->parts = &MakeNode("parts", &n).AddComponent<ParticleSystem>();
        b->delay = delay;
        b->SetupBasket();
    }
};
}  // namespace

TEST_F(BasketTest, QuickLandingsStackPunchesAndTheRestoreReturnsToOne) {
    Build();
    f.Frames(40);  // the creation restore (0.5 s) has not fired yet
    b->PlayParts();
    EXPECT_TRUE(b->parts->isPlaying());
    f.Frames(2);
    b->PlayParts();  // completes the first punch: the body jumps to 1.003
    EXPECT_FLOAT_EQ(body->localScale.x, 1.003f);
    f.Frames(2);
    b->PlayParts();
    EXPECT_FLOAT_EQ(body->localScale.x, 1.003f * 1.003f);
    EXPECT_FLOAT_EQ(b->sizeUpDelay, 0.12f);
    // The countdown falls within a frame after about 0.12 s: restore starts.
    f.Frames(7);
    EXPECT_GT(b->sizeUpDelay, 0.0f);
    f.Frames(1);
    EXPECT_FLOAT_EQ(b->sizeUpDelay, -1.0f);
    // The restore completed the third punch first, then eases back to 1.
    f.Frames(61);
    EXPECT_FLOAT_EQ(body->localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(body->localScale.y, 1.0f);
}

TEST_F(BasketTest, TileEndRestoreRunsNextFrameButWaitsForTheStartDelay) {
    Build(0.5f);
    body->localScale = Vec3{1.2f, 1.2f, 1.2f};
    b->sizeUpDelay = 0.01f;
    f.Frames(29);  // delay still running: nothing happens
    EXPECT_FLOAT_EQ(b->sizeUpDelay, 0.01f);
    f.Frames(2);
    EXPECT_FLOAT_EQ(b->sizeUpDelay, -1.0f);
    f.Frames(60);
    EXPECT_FLOAT_EQ(body->localScale.x, 1.0f);
}

TEST_F(BasketTest, CreationRestoreFiresOnceAboutHalfASecondIn) {
    Build();
    f.Frames(29);
    EXPECT_GT(b->sizeUpDelay, 0.0f);
    f.Frames(2);
    EXPECT_LE(b->sizeUpDelay, -1.0f);
    EXPECT_TRUE(Tweens::IsTweening(*body));
    f.Frames(60);
    EXPECT_FALSE(Tweens::IsTweening(*body));  // once: the countdown stays below 0
    EXPECT_FLOAT_EQ(body->localScale.x, 1.0f);
}
