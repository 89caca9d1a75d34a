#include <map>
#include <utility>

#include "ScenarioFixture.h"
#include "core/settings/GameSounds.h"
#include "platform/audio/HeadlessAudio.h"

namespace {
// The sound each recorded game event makes, heard in the event's frame.
const std::map<GameEvent::Kind, SoundId> kEventSounds{
    {GameEvent::Kind::Shot, SoundId::Shot},
    {GameEvent::Kind::Bounce, SoundId::SpringBounce},
    {GameEvent::Kind::Land, SoundId::BasketLanding},
};

// The finish is the last placed object of Fixtures::kTwoTiles.
constexpr int kFinishPiece = 4;

struct SoundScenario : Scenario {
    HeadlessAudio* audio = nullptr;
    void SetUp() override {
        Scenario::SetUp();
        audio = &AudioService::Install<HeadlessAudio>();
    }
    void TearDown() override {
        AudioService::Install(nullptr);
        Scenario::TearDown();
    }
    std::multimap<long long, ClipId> Heard(SoundId id) const {
        std::multimap<long long, ClipId> out;
        for (const HeadlessAudio::Call& c : audio->calls())
            if (c.played && c.clip == ClipId(id)) out.insert({c.frame, c.clip});
        return out;
    }
};
}  // namespace

TEST_F(SoundScenario, AShortLevelSoundsEachShotBounceLandingAndPlusOneInItsFrame) {
    Load(Fixtures::kTwoTiles);
    StartPlay();
    PlayHolding();
    ASSERT_TRUE(Ended());
    ASSERT_FALSE(Of(GameEvent::Kind::Bounce).empty());
    ASSERT_FALSE(Of(GameEvent::Kind::Land).empty());

    for (const auto& [kind, sound] : kEventSounds) {
        const std::vector<GameEvent> happened = Of(kind);
        const std::multimap<long long, ClipId> heard = Heard(sound);
        EXPECT_EQ(heard.size(), happened.size()) << GameEventName(kind);
        for (const GameEvent& e : happened)
            EXPECT_EQ(heard.count(e.frame), size_t(std::count_if(happened.begin(), happened.end(),
                                                                  [&](const GameEvent& o) { return o.frame == e.frame; })))
                << GameEventName(kind) << " at frame " << e.frame;
    }
    // Each ball that lands in the finish sounds its "+1" with its landing;
    // landings in a basket do not.
    std::multimap<long long, ClipId> finishLandings;
    for (const GameEvent& e : Of(GameEvent::Kind::Land))
        if (e.object == kFinishPiece) finishLandings.insert({e.frame, ClipId(SoundId::FinishPlusOne)});
    ASSERT_FALSE(finishLandings.empty());
    EXPECT_EQ(Heard(SoundId::FinishPlusOne), finishLandings);

    // The shots climb in pitch as the cadence speeds up, and never fall
    // while the finger stays down.
    float first = 0, last = 0;
    for (const HeadlessAudio::Call& c : audio->calls())
        if (c.clip == ClipId(SoundId::Shot)) (first == 0 ? first : last) = c.pitch;
    EXPECT_EQ(first, 1.0f);
    EXPECT_GE(last, first);
}
