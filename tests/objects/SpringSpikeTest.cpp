#include "ObjectsFixture.h"
#include "objects/Spring.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace {
// A spiked static spring between two neighbours, delay 0 unless set.
struct SpringSpikeTest : ObjectsTest {
    Spring* s = nullptr;
    Node* body = nullptr;
    Node* spikeNode = nullptr;
    MeshRenderer* jumpMesh = nullptr;
    ParticleSystem* parts = nullptr;
    ParticleSystem* spikeParts = nullptr;
    long long frame = 0;

    void Build(bool isSpike, float delay = 0) {
        Node& from = MakeNode("from", nullptr, {-0.3f, 0, 0});
        Node& to = MakeNode("to", nullptr, {0.3f, 1, 0});
        Node& n = MakeNode("spring", nullptr, {0, 0.4f, 0});
        Node& point = MakeNode("point", &n);
        body = &MakeNode("obj", &point);
        spikeNode = &MakeNode("spike", body);
        Node& jump = MakeNode("jump", body);
        jumpMesh = &jump.AddComponent<MeshRenderer>();
        parts = &MakeNode("parts", &n).AddComponent<ParticleSystem>();
        spikeParts = &MakeNode("spikeParts", &n).AddComponent<ParticleSystem>();
        s = &n.AddComponent<Spring>();
        s->point = &point;
        s->obj = body;
        s->spike = spikeNode;
        s->jump = &jump;
        s->parts = parts;
        s->spikeParts = spikeParts;
        s->springType = Spring::SpringType::StaticHorizontal;
        s->line = 2;
        s->isSpike = isSpike;
        s->delay = delay;
        s->SetupSpring(&from, &to);
    }
    // Runs up to an absolute frame number (60 per second).
    void To(long long target) {
        f.Frames(target - frame);
        frame = target;
    }
    // Steps until the spike state is `state`; returns the frame (or -1).
    long long Until(int state, long long limit = 2000) {
        while (frame < limit) {
            To(frame + 1);
            if (s->spikeState == state) return frame;
        }
        return -1;
    }
    float BodyAngleTo(float zDegrees) const { return AngleBetween(body->localRotation, Quat::Euler(0, 0, zDegrees)); }
};
}  // namespace

TEST_F(SpringSpikeTest, FlipsToSpikesAfterTwoAndAHalfSecondsAndBackTwoSecondsLater) {
    // Frame counts may run one over the nominal time: the cycle discards the
    // part of a frame that overshoots each phase.
    Build(true);
    const long long up = Until(1);
    EXPECT_NEAR(up, 150, 1);
    EXPECT_LT(BodyAngleTo(0), 1.0f);  // the flip has only begun
    // Half a turn over 2 s; then the flip back starts and ends upright.
    To(up + 115);
    EXPECT_LT(BodyAngleTo(180), 1.0f);
    const long long down = Until(0);
    EXPECT_NEAR(down - up, 120, 1);
    To(down + 119);
    EXPECT_LT(BodyAngleTo(0), 1e-3f);
    // Period 4.5 s.
    EXPECT_NEAR(Until(1) - up, 270, 2);
}

TEST_F(SpringSpikeTest, AStreamOfArrivalsHoldsTheFlipOffUntilOneSecondAfterTheLast) {
    Build(true);
    for (long long t = 30; t <= 600; t += 48) {  // every 0.8 s until 10 s
        To(t);
        s->PlayParts();
        EXPECT_TRUE(spikeParts->isPlaying());
        EXPECT_EQ(s->spikeState, 0);
    }
    const long long last = frame;
    EXPECT_NEAR(Until(1) - last, 60, 1);
}

TEST_F(SpringSpikeTest, EarlyArrivalCancelsTheFlipLateArrivalChangesNothing) {
    Build(true);
    const long long up = Until(1);  // the flip to spikes began at about 2.5 s
    To(up + 30);  // 0.5 s into the flip
    s->PlayParts();
    EXPECT_EQ(s->spikeState, 0);
    EXPECT_LT(BodyAngleTo(0), 1e-4f);
    To(frame + 2);
    EXPECT_LT(BodyAngleTo(0), 1e-4f);  // the flip tween is gone, not paused
    // The next flip to spikes comes 1 s after the arrival.
    const long long arrival = up + 30;
    const long long next = Until(1);
    EXPECT_NEAR(next - arrival, 60, 1);
    // 1.2 s into this flip an arrival leaves spikes and cycle alone.
    To(next + 72);
    const float spikeTime = s->spikeTime;
    const Quat pose = body->localRotation;
    s->PlayParts();
    EXPECT_EQ(s->spikeState, 1);
    EXPECT_FLOAT_EQ(s->spikeTime, spikeTime);
    EXPECT_EQ(body->localRotation, pose);
    To(frame + 1);
    EXPECT_GT(AngleBetween(body->localRotation, pose), 0.0f);  // still turning
}

TEST_F(SpringSpikeTest, RemoteSwitchOffKeepsTheSpikeShownButNeverFlips) {
    GameSettings::spikesInGame = false;
    Build(true);
    EXPECT_TRUE(spikeNode->activeSelf());
    EXPECT_FALSE(jumpMesh->enabled());
    To(600);
    EXPECT_EQ(s->spikeState, 0);
    EXPECT_LT(BodyAngleTo(0), 1e-4f);
    s->PlayParts();
    EXPECT_TRUE(parts->isPlaying());
    EXPECT_FALSE(spikeParts->isPlaying());
}

TEST_F(SpringSpikeTest, PlainSpringShowsItsJumpPadAndPlaysThePlainEffect) {
    Build(false);
    EXPECT_FALSE(spikeNode->activeSelf());
    EXPECT_TRUE(jumpMesh->enabled());
    To(600);
    EXPECT_EQ(s->spikeState, 0);
    s->PlayParts();
    EXPECT_TRUE(parts->isPlaying());
    EXPECT_FALSE(spikeParts->isPlaying());
}

TEST_F(SpringSpikeTest, CycleWaitsForTheStartDelayButArrivalsDuringItCount) {
    Build(true, 1.0f);
    To(30);
    s->PlayParts();  // spikeTime = 1.5 while still waiting
    EXPECT_FLOAT_EQ(s->spikeTime, GameSettings::SpringNormalTime - 1);
    // The delay ends at 1 s; 1 s of the cycle is left: flip at about 2 s.
    EXPECT_NEAR(Until(1), 120, 2);
    // A reset stands the body upright, kills the flip and re-arms the delay.
    To(frame + 30);
    s->ResetObj();
    EXPECT_EQ(s->spikeState, 0);
    EXPECT_FLOAT_EQ(s->spikeTime, 0);
    EXPECT_FLOAT_EQ(s->curDelay, 1.0f);
    To(152);
    EXPECT_LT(BodyAngleTo(0), 1e-4f);
}
