#include "ObjectsFixture.h"
#include "objects/Finish.h"
#include "objects/FinishLine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {
struct FinishTest : ObjectsTest {
    Finish* fin = nullptr;
    ParticleSystem* starsParts = nullptr;
    std::shared_ptr<Material> unlit = Material::Create(Shader::Toon, "unlit");
    std::shared_ptr<Material> lit = Material::Create(Shader::Toon, "lit");

    void SetUp() override {
        ObjectsTest::SetUp();
        Node& n = MakeNode("finish");
        fin = &n.AddComponent<Finish>();
        fin->point = &MakeNode("point", &n);
        fin->obj = &MakeNode("obj", &n);
        fin->arrowTR = &MakeNode("arrow", &n);
        fin->cupTR = &MakeNode("cup", &n);
        fin->percents = {0, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
        fin->angles = {-60, -30, 0, 20, 40, 60};
        fin->starMaterials = {unlit, lit};
        for (int i = 0; i < 3; ++i) {
            auto& mr = MakeNode("star", &n).AddComponent<MeshRenderer>();
            mr.SetSharedMaterial(unlit);
            fin->stars.push_back({&mr});
        }
        // One particle per play, living long enough to count the plays.
        starsParts = &MakeNode("starsParts", &n).AddComponent<ParticleSystem>();
        starsParts->burstCount = 1;
        starsParts->startLifetime = {100, 100};
        starsParts->gravityModifier = 0;
        fin->starsParts = starsParts;
    }
    int LitStars() const {
        int n = 0;
        for (const FinishStar& s : fin->stars) n += s.mr->sharedMaterial() == lit ? 1 : 0;
        return n;
    }
    void Land(int count) {
        for (int i = 0; i < count; ++i) fin->AddBall();
        f.Frames(1);
    }
    float Arrow() const {
        float a = fin->arrowTR->EulerAngles().z;
        return a > 180 ? a - 360 : a;
    }
};
}  // namespace

TEST_F(FinishTest, MeterAndStarsFollowTheThresholds) {
    f.Frames(1);
    EXPECT_FLOAT_EQ(fin->GetAngle(), -60);  // empty: angles[0], no star
    EXPECT_EQ(LitStars(), 0);
    struct Step {
        int total;
        int stars;
        float angle;
    };
    // allBalls 20: 8 balls is f = 0.4, the start of the 3rd segment.
    const Step steps[] = {{2, 0, -45}, {8, 1, 0}, {10, 1, 10}, {12, 2, 20}, {16, 3, 40}, {19, 3, 55}};
    int landed = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.total);
        Land(s.total - landed);
        landed = s.total;
        EXPECT_EQ(LitStars(), s.stars);
        EXPECT_NEAR(fin->GetAngle(), s.angle, 1e-4f);
    }
    EXPECT_EQ(starsParts->particleCount(), 3);  // one play per newly lit star
    // Beyond the last threshold: the arrow rests at angles[5], stars stay.
    Land(10);
    EXPECT_FLOAT_EQ(fin->GetAngle(), 60);
    EXPECT_EQ(LitStars(), 3);
    EXPECT_EQ(starsParts->particleCount(), 3);
}

TEST_F(FinishTest, ArrowCoversAFifthOfTheWayEachFrameAndTheCupSinks) {
    fin->cupDepthCoefficient = 2;
    Land(10);  // f = 0.5: target 10 degrees
    EXPECT_NEAR(Arrow(), 10 * 0.2f, 1e-3f);
    f.Frames(1);
    EXPECT_NEAR(Arrow(), 10 * (1 - 0.8f * 0.8f), 1e-3f);
    f.Frames(60);
    EXPECT_NEAR(Arrow(), 10, 1e-3f);
    EXPECT_NEAR(fin->cupTR->localPosition.y, -0.04f * 0.5f * 2, 1e-6f);
    // Turned away from outside once at rest, it starts over from there.
    fin->arrowTR->localRotation = Quat::Euler(0, 0, -50);
    f.Frames(1);
    EXPECT_NEAR(Arrow(), -50 + 60 * 0.2f, 1e-3f);
}

TEST_F(FinishTest, GameStartsTakesTheBallsPerLevel) {
    EXPECT_EQ(fin->allBalls, 20);
    fin->GameStarts();  // unwired: keeps its count
    EXPECT_EQ(fin->allBalls, 20);
    LevelObjectHooks::fruitsPerLevel = [] { return 10; };
    fin->GameStarts();
    EXPECT_EQ(fin->allBalls, 10);
    Land(4);  // f = 0.4 of 10
    EXPECT_EQ(LitStars(), 1);
}

TEST_F(FinishTest, BuiltInThresholdsDoNotReadPastTheirEnd) {
    // The four built-in thresholds (0.85, 0.9, 0.95, 0.1) break the rules
    // content must follow; the meter still answers from what is there.
    Finish& bare = MakeNode("bare").AddComponent<Finish>();
    bare.arrowTR = &MakeNode("arrow");
    bare.cupTR = &MakeNode("cup");
    EXPECT_FLOAT_EQ(bare.GetAngle(), 0);
    for (int i = 0; i < 40; ++i) bare.AddBall();
    EXPECT_FLOAT_EQ(bare.GetAngle(), 90);  // the last segment, its fraction clamped
    f.Frames(2);
    bare.allBalls = 0;  // no balls to fill it: reads as full, no division by zero
    f.Frames(1);
    EXPECT_NEAR(bare.cupTR->localPosition.y, -0.04f, 1e-6f);
}

TEST_F(FinishTest, FinishLineStartsOnceWhenTheFinalTileIsCurrent) {
    Node& n = MakeNode("line");
    auto& line = n.AddComponent<FinishLine>();
    line.parts = &MakeNode("fx", &n).AddComponent<ParticleSystem>();
    line.parts->burstCount = 1;
    line.parts->startLifetime = {100, 100};
    bool almost = false;
    LevelObjectHooks::almostFinal = [&almost] { return almost; };
    f.Frames(5);
    EXPECT_FALSE(line.initted);
    almost = true;
    f.Frames(5);
    EXPECT_TRUE(line.initted);
    EXPECT_EQ(line.parts->particleCount(), 1);
}
