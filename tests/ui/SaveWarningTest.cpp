/*
 * Runs the HUD over a stub storage that can report trouble at load or during play, and checks that
 * the banner shows the matching reason or stays hidden when there is none. Each case builds its
 * own engine, and the static settings and level hooks are reset around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/settings/GameSettings.h"
#include "core/settings/LevelsSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIText.h"
#include "support/EngineFixture.h"
#include "ui/GameHud.h"

namespace {
// A storage that may refuse from the start, or be taken over later.
struct Storage : PrefsStorage {
    std::string notSaving;
    std::string takenOver;
    PrefsLoadResult Load() override {
        PrefsLoadResult r;
        r.notSaving = notSaving;
        return r;
    }
    bool Save(const PrefsMap&) override { return true; }
    std::string_view Superseded() override { return takenOver; }
};
}  // namespace

TEST(SaveWarningTest, TheHudSaysWhenProgressIsNotBeingSaved) {
    struct Case {
        const char* atLoad;
        const char* later;
        const char* shown;  // "" for no banner
    };
    const Case cases[] = {
        {"", "", ""},
        {"cannot read the save (Permission denied)", "",
         "Progress is not being saved: cannot read the save (Permission denied)"},
        {"", "another tab is playing; this one no longer saves",
         "Progress is not being saved: another tab is playing; this one no longer saves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        GameSettings::ResetToDefaults();
        auto storage = std::make_unique<Storage>();
        // Ownership moves into the config and on to the engine fixture, so this pointer is how the
        // test changes the storage later.
        Storage* raw = storage.get();
        raw->notSaving = c.atLoad;
        EngineConfig config = EngineFixture::MakeConfig();
        config.prefsStorage = std::move(storage);
        EngineFixture f(std::move(config));
        LevelsSettings levels;
        Node& root = f.scene().Instantiate(GameHud::Make(&levels));
        Node* banner = root.Find("banner");
        ASSERT_NE(banner, nullptr);
        f.Frames(3);
        // Set after three frames have run, so the third case needs a banner that can turn on in
        // mid-play.
        raw->takenOver = c.later;
        f.Frames(2);
        // The first character of an empty string is 0, so the first case expects a hidden banner.
        EXPECT_EQ(banner->activeInHierarchy(), *c.shown != 0);
        if (*c.shown) {
            EXPECT_EQ(banner->GetComponentInChildren<UIText>()->text, c.shown);
        }
        LevelObjectHooks::Clear();
    }
    GameSettings::ResetToDefaults();
}
