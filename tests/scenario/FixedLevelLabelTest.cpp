// A fixed template (the desktop's --level N) shows its own level number on
// a fresh save, and a save that is further along keeps its own count.
#include "ScenarioFixture.h"

#include "core/LevelBuilder.h"
#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UIText.h"
#include "ui/UIController.h"

TEST_F(Scenario, AFixedTemplateShowsItsOwnLevelNumber) {
    struct Case {
        int fixed, counter;
        const char* label;
    };
    const Case cases[] = {
        {0, 0, "LEVEL 1"},
        {6, 0, "LEVEL 7"},
        {6, 20, "LEVEL 21"},
    };
    for (const Case& c : cases) {
        Load(Fixtures::kTwoTiles);
        Prefs::SetInt(PrefKeys::levelCounter, c.counter);
        // The fixture's only level stands in for template `fixed`: the
        // builder falls back to it for an index past the list.
        LevelBuilder::instance->levelFixed = c.fixed;
        StartPlay();
        EXPECT_EQ(UIController::instance->levelText->text, c.label) << c.fixed << " " << c.counter;
        Unload();
    }
}
