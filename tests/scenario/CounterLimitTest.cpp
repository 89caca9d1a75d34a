// Stored counters at the 32-bit limit stay there through play instead of
// wrapping negative.
#include "ScenarioFixture.h"

#include <climits>
#include <string>

#include "core/settings/LevelObjectHooks.h"
#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIText.h"
#include "ui/UICurrencyNode.h"
#include "ui/UIController.h"

// Each case plays a whole level from a stored counter, reading the label once play has begun and
// the counter after the win. Both are one above the stored value, held at INT_MAX.
TEST_F(Scenario, TheLevelCounterStopsAtTheLimitAndItsLabelNeverWraps) {
    struct Case {
        int stored;
        const char* label;  // shown while the level plays
        int afterWin;
    };
    const Case cases[] = {
        {0, "LEVEL 1", 1},
        {INT_MAX - 1, "LEVEL 2147483647", INT_MAX},
        {INT_MAX, "LEVEL 2147483647", INT_MAX},
    };
    for (const Case& c : cases) {
        // Load keeps recorded events, so an earlier case's LevelEnd would make Ended() true and
        // PlayHolding return without running a frame.
        events.clear();
        Load(Fixtures::kTwoTiles);
        // Must follow Load, which starts each case on a fresh in-memory save.
        Prefs::SetInt(PrefKeys::levelCounter, c.stored);
        StartPlay();
        EXPECT_EQ(UIController::instance->levelText->text, c.label) << c.stored;
        PlayHolding();
        // Stops before back() is called on an empty list.
        ASSERT_TRUE(Ended());
        ASSERT_TRUE(Of(GameEvent::Kind::LevelEnd).back().won);
        EXPECT_EQ(Prefs::GetInt(PrefKeys::levelCounter, 0), c.afterWin) << c.stored;
        Unload();
    }
}

TEST_F(Scenario, GemsCreditedAtTheLimitStayAtTheLimit) {
    struct Case {
        int stored, gems, want;
    };
    // INT_MAX - 1 plus 5 would pass the limit by 4, so only one gem counts.
    const Case cases[] = {
        {40, 2, 42},
        {INT_MAX - 1, 5, INT_MAX},
        {INT_MAX, 1, INT_MAX},
    };
    for (const Case& c : cases) {
        Load(Fixtures::kTwoTiles);
        Prefs::SetInt(PrefKeys::kCurCoins, c.stored);
        Frames(1);
        LevelObjectHooks::AddGems(c.gems);  // how a gem collected in flight is credited
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kCurCoins, 0), c.want) << c.stored << " + " << c.gems;
        EXPECT_EQ(UIController::instance->currencyNode->currencyCountText->text, std::to_string(c.want));
        Unload();
    }
}
