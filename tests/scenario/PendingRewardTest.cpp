// A won level's reward is credited exactly once, wherever the app is killed
// on its end screen: every save the run writes is a moment a kill could
// leave behind, and a fresh start from each must come to the same balance.
#include "ScenarioFixture.h"

#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStorage.h"

namespace {
class RecordingStorage : public PrefsStorage {
public:
    explicit RecordingStorage(std::vector<PrefsMap>& saves) : saves_(saves) {}
    PrefsLoadResult Load() override { return {}; }
    bool Save(const PrefsMap& values) override {
        saves_.push_back(values);
        return true;
    }

private:
    std::vector<PrefsMap>& saves_;
};

int Value(const PrefsMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? 0 : it->second;
}
}  // namespace

TEST_F(Scenario, AWonLevelsRewardIsCreditedOnceWhereverTheAppIsKilled) {
    std::vector<PrefsMap> saves;
    Load(Fixtures::kTwoTiles, 1, std::make_unique<RecordingStorage>(saves));
    StartPlay();
    PlayHolding();
    ASSERT_TRUE(Ended());
    ASSERT_TRUE(Game().GetBallsAmount() > 0) << "the fixture level is won";
    const int inFlight = Game().gemsCollected;
    Release();
    ASSERT_TRUE(TapButton("claim"));
    RunUntil([] { return GameController::instance == nullptr; });
    const int balance = Prefs::GetInt("kCurCoins", 0);
    EXPECT_EQ(balance, inFlight + GameSettings::gemsForWin);
    ASSERT_GT(GameSettings::gemsForWin, 0);

    int beforeClaim = 0, afterClaim = 0;
    for (const PrefsMap& save : saves) {
        if (Value(save, "levelCounter") != 1) continue;  // the level is not won in this save
        (Value(save, "pendingGems") > 0 ? beforeClaim : afterClaim) += 1;
        Load(Fixtures::kTwoTiles, 1, [&] {
            auto s = std::make_unique<MemoryPrefsStorage>();
            s->stored = save;
            return s;
        }());
        Frames(2);
        EXPECT_EQ(Prefs::GetInt("kCurCoins", 0), balance)
            << "killed with " << Value(save, "kCurCoins") << " gems, " << Value(save, "pendingGems") << " pending";
        EXPECT_FALSE(Prefs::HasKey("pendingGems"));
    }
    EXPECT_GE(beforeClaim, 1);
    EXPECT_GE(afterClaim, 1);
}
