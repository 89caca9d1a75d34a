// The settings strip: its two persisted switches, the haptics switch across
// a restart, the strip's opening and closing, and the info and restore
// buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/PrefKeys.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/prefs/FilePrefsStorage.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Node.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiFixture.h"
#include "ui/InfoPanel.h"
#include "ui/UIButton.h"
#include "ui/UISettings.h"

namespace {

namespace fs = std::filesystem;
using Impact = HapticsService::ImpactType;

// The midpoint of the world rectangle held by the UIRect on the component's own node. The lookup
// is dereferenced unchecked, so that node must carry a UIRect.
Vec2 CentreOf(const Component& c) {
    const Rect2 r = c.node().GetComponent<UIRect>()->WorldRect();
    return (r.min + r.max) * 0.5f;
}

// Taps in screen pixels; the fixture's screen matches the canvas.
void TapAt(EngineFixture& f, Vec2 p) {
    // Press and release are queued in separate frames, so each tap advances the fixture by two
    // frames. Tests that count animation time afterwards start from the release frame, which has
    // already run.
    f.engine.input().Queue({PointerEvent::Kind::Down, p, 0});
    f.Frames(1);
    f.engine.input().Queue({PointerEvent::Kind::Up, p, 0});
    f.Frames(1);
}

struct Settings : ::testing::Test {
    UiFixture f;
    // A plain pointer to the installed service, kept to read its play counts. The restart test
    // installs another service and must repoint this.
    HeadlessHaptics* haptics = &HapticsService::Install<HeadlessHaptics>();
    std::vector<bool> soundEvents, vibroEvents;
    SubscriptionId soundSub = UISettings::SoundMuted.Subscribe([this](bool m) { soundEvents.push_back(m); });
    SubscriptionId vibroSub = UISettings::VibroMuted.Subscribe([this](bool m) { vibroEvents.push_back(m); });
    UISettings* s = nullptr;

    // The events are static and their handlers capture this fixture, so both must be dropped here;
    // otherwise a later test's toggle would push into destroyed vectors.
    ~Settings() override {
        UISettings::SoundMuted.Unsubscribe(soundSub);
        UISettings::VibroMuted.Unsubscribe(vibroSub);
    }
    // The menu's strip, built with the preferences as they are now.
    UISettings& Make() {
        // Each call adds another menu and strip under the same root and repoints s, leaving
        // earlier strips in place. Tests call this first, because the helpers below dereference s.
        UIRect& menu = UiBuild::CreateStretchedRect(f.root(), "menu");
        s = &UISettings::Build(menu.node(), GameInfo{});
        f.Frames(1);
        return *s;
    }
    void Tap(const Component& c) { TapAt(f, CentreOf(c)); }
    // Asks about the whole parent chain, so a button under an inactive parent counts as hidden.
    // Alpha plays no part: a button that has not begun to fade in is already shown.
    bool Shown(const UIButton* b) const { return b->node().activeInHierarchy(); }
    float StripHeight() const { return s->bgImg->node().GetComponent<UIRect>()->Size().y; }
    // The gear's turn in (-180, 180].
    float GearZ() const {
        // fmod keeps the sign and leaves a value between -360 and 360, which one turn then brings
        // into range: 353 becomes -7, 263 becomes -97 and -190 becomes 170.
        float z = std::fmod(s->settimgsImg->node().LocalEulerAngles().z, 360.0f);
        return z > 180 ? z - 360 : (z <= -180 ? z + 360 : z);
    }
};

TEST_F(Settings, FirstStartHasBothSwitchesOnAndTheStripClosed) {
    Make();
    EXPECT_FALSE(s->soundMuted);
    EXPECT_FALSE(s->vibroMuted);
    EXPECT_TRUE(HapticsService::Current().IsEnabled());
    EXPECT_FALSE(s->settingsOpened);
    for (const UIButton* b : {s->vibroBtn, s->soundBtn, s->restoreBtn, s->infoBtn}) EXPECT_FALSE(Shown(b));
    EXPECT_FLOAT_EQ(StripHeight(), 152);
    EXPECT_NEAR(GearZ(), -7, 1e-3f);

    Tap(*s->settimgsImg);
    EXPECT_EQ(s->vibroImg->sprite, "vibration_on");
    EXPECT_EQ(s->soundImg->sprite, "sound_on");
}

TEST_F(Settings, StoredValuesOtherThanOneReadAsOnAndTheNextToggleStoresOne) {
    struct Case {
        bool stored;
        int value;
        bool muted;
    };
    // The first case leaves both keys absent. Of the stored values just 1 means muted; 0, 2 and -1
    // read as on.
    for (const Case c : {Case{false, 0, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, 2, false},
                         Case{true, -1, false}}) {
        // The toggles at the end of each pass store both keys, so they are cleared before the next
        // case.
        Prefs::DeleteAll();
        if (c.stored) {
            Prefs::SetInt(PrefKeys::kSoundMuted, c.value);
            Prefs::SetInt(PrefKeys::kVibroMuted, c.value);
        }
        UISettings& settings = Make();
        EXPECT_EQ(settings.soundMuted, c.muted) << c.value;
        EXPECT_EQ(settings.vibroMuted, c.muted) << c.value;
        // The haptics service outlives a pass. The first case ends with vibration switched off, so
        // the second, with 0 stored, passes only if building the strip turns the service on again.
        EXPECT_EQ(HapticsService::Current().IsEnabled(), !c.muted) << c.value;
        settings.SoundPressed();
        settings.VibroPressed();
        // The default of -9 is neither 0 nor 1, so a toggle that stored nothing would fail here. A
        // stored 2 reads as on and toggles to 1; a stored 1 toggles to 0.
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kSoundMuted, -9), c.muted ? 0 : 1) << c.value;
        EXPECT_EQ(Prefs::GetInt(PrefKeys::kVibroMuted, -9), c.muted ? 0 : 1) << c.value;
    }
}

TEST_F(Settings, SwitchesToggleTheirIconPreferenceAndEvent) {
    Make();
    Tap(*s->settimgsImg);
    ASSERT_TRUE(Shown(s->soundBtn));
    f.Frames(30);  // the buttons have faded in

    Tap(*s->soundImg);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kSoundMuted), 1);
    EXPECT_EQ(s->soundImg->sprite, "sound_off");
    Tap(*s->soundImg);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kSoundMuted), 0);
    EXPECT_EQ(s->soundImg->sprite, "sound_on");
    // Each event carries the new muted state, once per tap.
    EXPECT_EQ(soundEvents, (std::vector<bool>{true, false}));
    EXPECT_TRUE(vibroEvents.empty());
    EXPECT_TRUE(HapticsService::Current().IsEnabled()) << "sound leaves vibration alone";

    Tap(*s->vibroImg);
    EXPECT_EQ(vibroEvents, std::vector<bool>{true});
    EXPECT_EQ(s->vibroImg->sprite, "vibration_off");
}

TEST_F(Settings, VibrationOffSilencesHapticsAtOnceAndAfterARestart) {
    const fs::path dir = fs::path(FRUITARC_TEST_TMP) / "settings-vibro";
    // Preferences left by an earlier run would change the starting state, so the folder begins
    // empty.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Both runs open the same prefs.json, which is the sole link between them. Each engine takes
    // ownership of its own storage object.
    auto boot = [&dir] {
        EngineConfig c;
        c.seed = 1;
        c.prefsStorage = std::make_unique<FilePrefsStorage>((dir / "prefs.json").string());
        return std::make_unique<Engine>(std::move(c));
    };
    // Loads a scene holding one strip and returns the component found under its first root node.
    // The reference belongs to that engine's scene and must not be used once the engine is gone.
    auto strip = [](Engine& engine) -> UISettings& {
        engine.scenes().Register(0, "menu", [](Scene& scene) {
            Canvas& canvas = UiBuild::CreateCanvas(scene, "canvas");
            UISettings::Build(UiBuild::CreateStretchedRect(canvas.node(), "menu").node(), GameInfo{});
        });
        engine.scenes().LoadSceneNow(0);
        return *engine.scene().RootNodes()[0]->GetComponentInChildren<UISettings>();
    };
    {
        // The inner scope destroys the driver and then the first engine before the second one
        // boots.
        std::unique_ptr<Engine> engine = boot();
        haptics = &HapticsService::Install<HeadlessHaptics>();
        HeadlessDriver driver(*engine);
        UISettings& settings = strip(*engine);
        driver.Run(1);
        settings.VibroPressed();
        HapticsService::Current().Impact(Impact::Light);
        EXPECT_EQ(haptics->PlayedCount(), 0) << "the next haptic request is already silent";
        driver.Run(1);  // the preferences are written at the end of the frame
    }
    // A new run: a fresh service is on until the menu applies the switch.
    std::unique_ptr<Engine> engine = boot();
    haptics = &HapticsService::Install<HeadlessHaptics>();
    EXPECT_TRUE(HapticsService::Current().IsEnabled());
    // No frame runs between this load and the checks below, so loading the strip must itself read
    // the preference and switch the service off.
    UISettings& settings = strip(*engine);
    EXPECT_TRUE(settings.vibroMuted);
    EXPECT_FALSE(HapticsService::Current().IsEnabled());
    HapticsService::Current().Impact(Impact::Heavy);
    EXPECT_EQ(haptics->PlayedCount(), 0);
    // The muted request above is dropped, not held back: after switching on, one more request
    // gives a count of one.
    settings.VibroPressed();
    HapticsService::Current().Impact(Impact::Heavy);
    EXPECT_EQ(haptics->PlayedImpacts(Impact::Heavy), 1);
    // The engine and its preference storage go before their folder is deleted.
    engine.reset();
    fs::remove_all(dir);
}

TEST_F(Settings, GearOpensTheStripStaggeredAndClosesItWithButtonsGoneAtOnce) {
    Make();
    Tap(*s->settimgsImg);  // the release frame opens it
    EXPECT_TRUE(s->settingsOpened);
    for (const UIButton* b : {s->vibroBtn, s->soundBtn, s->restoreBtn, s->infoBtn}) EXPECT_TRUE(Shown(b));
    // Seven steps (0.117 s) into the opening: vibration (0.05 s) and sound
    // (0.1 s) have begun to fade in, restore (0.15 s) and info (0.2 s) not yet.
    f.Frames(6);
    // The release frame and six more make seven. Vibration has been fading for about 0.067 s and
    // sound for 0.017 s, hence the higher alpha.
    EXPECT_GT(s->vibroImg->alpha(), s->soundImg->alpha());
    EXPECT_GT(s->soundImg->alpha(), 0);
    EXPECT_EQ(s->restoreImg->alpha(), 0);
    EXPECT_EQ(s->infoImg->alpha(), 0);
    f.Frames(30);
    EXPECT_FLOAT_EQ(StripHeight(), 804);
    // Opening turns the gear a quarter turn, from -7 to -97; closing brings it back.
    EXPECT_NEAR(GearZ(), -97, 1e-2f);
    EXPECT_FLOAT_EQ(s->infoImg->alpha(), 1);

    Tap(*s->settimgsImg);
    EXPECT_FALSE(s->settingsOpened);
    for (const UIButton* b : {s->vibroBtn, s->soundBtn, s->restoreBtn, s->infoBtn}) EXPECT_FALSE(Shown(b));
    EXPECT_GT(StripHeight(), 152) << "the buttons go before the strip has shrunk";
    f.Frames(30);
    EXPECT_FLOAT_EQ(StripHeight(), 152);
    EXPECT_NEAR(GearZ(), -7, 1e-2f);
}

TEST_F(Settings, AStripShownAgainStartsClosedAndTheFirstGearTapOpensIt) {
    Make();
    Node& strip = s->node();
    Tap(*s->settimgsImg);
    f.Frames(5);  // hidden mid-way through opening
    strip.SetActive(false);
    f.Frames(1);
    strip.SetActive(true);
    // Thirty frames were enough to finish an opening in the test above, so one that had survived
    // the hiding would show here as a tall strip.
    f.Frames(30);
    EXPECT_FALSE(s->settingsOpened);
    EXPECT_FALSE(Shown(s->vibroBtn));
    EXPECT_FLOAT_EQ(StripHeight(), 152) << "the interrupted opening does not carry on";

    // Had the opened flag outlived the hiding, this tap would close the strip instead.
    Tap(*s->settimgsImg);
    EXPECT_TRUE(s->settingsOpened);
    EXPECT_TRUE(Shown(s->vibroBtn));
}

TEST_F(Settings, InfoOpensThePanelAndRestoreSaysThereIsNothingToRestore) {
    Make();
    Tap(*s->settimgsImg);
    f.Frames(30);

    Tap(*s->restoreImg);
    EXPECT_TRUE(s->restoreNote->node().activeSelf());
    // The note's time is converted at 60 frames a second, with two frames to spare for the
    // truncation and the final step.
    f.Frames(int(UISettings::kNoteSeconds * 60) + 2);
    EXPECT_FALSE(s->restoreNote->node().activeSelf()) << "the note goes by itself";

    Tap(*s->infoImg);
    ASSERT_TRUE(s->infoPanel->IsOpen());
    EXPECT_EQ(s->infoPanel->nameText->text, "FRUITARC");
    f.Frames(40);  // the card's pop is over
    TapAt(f, {540, 960});  // on the card: it stays
    EXPECT_TRUE(s->infoPanel->IsOpen());
    TapAt(f, {540, 60});  // off the card: it closes
    EXPECT_FALSE(s->infoPanel->IsOpen());

    EXPECT_FALSE(s->soundMuted);
    EXPECT_FALSE(s->vibroMuted);
    EXPECT_TRUE(soundEvents.empty() && vibroEvents.empty());
    // The absent key shows that neither button wrote a preference, not even the default value.
    EXPECT_FALSE(Prefs::HasKey(PrefKeys::kSoundMuted));
    EXPECT_TRUE(s->settingsOpened);
}

TEST(GameInfo, FontNoticeIsTheHeadOfTheLicenceOrAFallback) {
    const std::string notice = GameInfo::ReadFontNotice(FRUITARC_ASSETS_DIR);
    EXPECT_NE(notice.find("Dosis"), std::string::npos);
    EXPECT_NE(notice.find("SIL Open Font License, Version 1.1"), std::string::npos);
    EXPECT_EQ(notice.find("-----"), std::string::npos) << "the licence body is left out";

    const fs::path dir = fs::path(FRUITARC_TEST_TMP) / "font-notice";
    fs::remove_all(dir);
    fs::create_directories(dir / "fonts");
    EXPECT_EQ(GameInfo::ReadFontNotice(dir.string()), GameInfo::kFallbackNotice) << "no file";
    // A folder of this name exists but cannot be read as text, so checking for existence alone
    // would not lead to the fallback.
    fs::create_directory(dir / "fonts" / "OFL.txt");
    EXPECT_EQ(GameInfo::ReadFontNotice(dir.string()), GameInfo::kFallbackNotice) << "a folder in its place";
    // The empty folder must go before a file can be created under the same name.
    fs::remove(dir / "fonts" / "OFL.txt");
    {
        // The stream's scope ends before the read, so all the text is flushed. The thousand lines
        // come to about 36,000 characters without a dashed rule to end the notice.
        std::ofstream out(dir / "fonts" / "OFL.txt");
        for (int i = 0; i < 1000; ++i) out << "a line without an end to the notice\n";
    }
    EXPECT_EQ(GameInfo::ReadFontNotice(dir.string()), GameInfo::kFallbackNotice) << "no rule within the limit";
    fs::remove_all(dir);
}

}  // namespace
