// The scripted finger plays a run of levels the same way whatever the heap
// looks like: the next level's controller may or may not be allocated where
// the last one was, and either must give the same play.
#include "scenario/ScenarioFixture.h"

#include <cstddef>
#include <memory>
#include <vector>

#include "PlayerFinger.h"

namespace {
struct LevelEnd {
    long long frame;
    int survivors;
    bool won;
    bool operator==(const LevelEnd&) const = default;
};

std::ostream& operator<<(std::ostream& os, const LevelEnd& e) {
    return os << "{frame " << e.frame << ", survivors " << e.survivors << ", won " << e.won << "}";
}

struct FingerRun : Scenario {
    // Plays two levels in a row with the finger, tapping through the end
    // screen in between. With `ballast`, blocks the size of a controller are
    // allocated and held while the scene is gone, so the next controller
    // cannot take the freed one's place.
    std::vector<LevelEnd> PlayTwoLevels(InputPolicy::Kind policy, bool ballast) {
        Load(Fixtures::kTwoTiles);
        PlayerFinger finger(policy);
        std::vector<std::unique_ptr<std::byte[]>> held;
        std::vector<LevelEnd> ends;
        for (long long f = 0; f < 60 * 120 && ends.size() < 2; ++f) {
            if (!GameController::instance && ballast)
                for (int i = 0; i < 16; ++i) held.push_back(std::make_unique<std::byte[]>(sizeof(GameController)));
            const size_t before = events.size();
            finger.BeforeFrame(engine->clock().frameCount() + 1, engine->input());
            driver->Step();
            for (size_t i = before; i < events.size(); ++i)
                if (events[i].kind == GameEvent::Kind::LevelEnd)
                    ends.push_back({events[i].frame, events[i].survivors, events[i].won});
        }
        return ends;
    }
};
}  // namespace

TEST_F(FingerRun, TwoLevelsPlayTheSameWhereverTheNextControllerIsAllocated) {
    for (InputPolicy::Kind policy : {InputPolicy::Kind::Hold, InputPolicy::Kind::Tap, InputPolicy::Kind::Pulse}) {
        SCOPED_TRACE(InputPolicy::Name(policy));
        const std::vector<LevelEnd> inPlace = PlayTwoLevels(policy, false);
        const std::vector<LevelEnd> moved = PlayTwoLevels(policy, true);
        ASSERT_EQ(inPlace.size(), 2u) << "both levels end";
        EXPECT_TRUE(inPlace[0].won) << "the finger taps claim, which loads the next level";
        EXPECT_EQ(inPlace, moved);
    }
}
