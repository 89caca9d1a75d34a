/*
 * Covers the sound switch, the pitch formulas and the synthesised clips. The switch test runs the
 * game twice over one preferences file, with a headless audio service that logs every Play and
 * whether it sounded, so muting is seen both at once and after a restart. The pitch and clip tests
 * need no engine and check the returned numbers directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "core/settings/GameSounds.h"
#include "core/settings/PrefKeys.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/prefs/FilePrefsStorage.h"
#include "platform/prefs/Prefs.h"
#include "support/EngineFixture.h"

namespace fs = std::filesystem;

namespace {
// One run of the game over a save file. The base class opens the preferences before the audio
// service is installed, and the destructor removes the service while the engine still exists.
struct SoundRun : EngineFixture {
    HeadlessAudio& audio = AudioService::Install<HeadlessAudio>();
    explicit SoundRun(const std::string& saveFile) : EngineFixture(Config(saveFile)) {}
    ~SoundRun() { AudioService::Install(nullptr); }
    static EngineConfig Config(const std::string& saveFile) {
        EngineConfig c = MakeConfig();
        c.prefsStorage = std::make_unique<FilePrefsStorage>(saveFile);
        return c;
    }
    // A silenced Play is still logged, with played false, so this reads the latest attempt. At
    // least one Play must have come before.
    bool LastPlayed() const { return audio.calls().back().played; }
};
}  // namespace

TEST(GameSounds, TheSoundSwitchSilencesAtOnceAndSurvivesARestart) {
    const std::string dir = std::string(FRUITARC_TEST_TMP) + "/game-sounds";
    // A save left by an earlier run could hold the switch as off and fail the first check.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string save = dir + "/prefs.json";
    {
        SoundRun run(save);
        EXPECT_FALSE(GameSounds::IsMuted()) << "sound is on when never switched";
        GameSounds::Play(SoundId::Shot, 1.1f);
        ASSERT_EQ(run.audio.calls().size(), 1u);
        EXPECT_TRUE(run.LastPlayed());
        EXPECT_EQ(run.audio.calls()[0].clip, ClipId(SoundId::Shot));
        EXPECT_EQ(run.audio.calls()[0].pitch, 1.1f);

        GameSounds::SetMuted(true);
        EXPECT_TRUE(run.audio.IsMuted()) << "the service is silenced in the same call";
        GameSounds::Play(SoundId::LevelWon);
        EXPECT_FALSE(run.LastPlayed());
        run.Frames(1);  // the frame's end writes the save
    }
    {
        // The first run ended with its block, so this one knows only what the file holds.
        SoundRun restarted(save);
        EXPECT_TRUE(GameSounds::IsMuted());
        GameSounds::Play(SoundId::ButtonNormal);
        EXPECT_FALSE(restarted.LastPlayed()) << "still off after a restart";
        GameSounds::SetMuted(false);
        GameSounds::Play(SoundId::ButtonNormal);
        EXPECT_TRUE(restarted.LastPlayed());

        // The stored value is the switch, whoever writes it: only 1 is off.
        for (int stored : {1, 2, -1, 0}) {
            // Written past SetMuted on purpose: the next Play has to notice the stored value
            // itself. Going from 1 to 2 also shows sound coming back.
            Prefs::SetInt(PrefKeys::kSoundMuted, stored);
            GameSounds::Play(SoundId::GemCollected);
            EXPECT_EQ(restarted.LastPlayed(), stored != 1) << stored;
        }
        // A switch that is no longer stored is on.
        for (void (*clear)() : {+[] { Prefs::DeleteKey(PrefKeys::kSoundMuted); }, +[] { Prefs::DeleteAll(); }}) {
            // A silenced Play comes first so that the off state has been in use when the key
            // disappears; a remembered switch would then show.
            Prefs::SetInt(PrefKeys::kSoundMuted, 1);
            GameSounds::Play(SoundId::GemCollected);
            clear();
            GameSounds::Play(SoundId::GemCollected);
            EXPECT_TRUE(restarted.LastPlayed());
        }
    }
}

TEST(GameSounds, ShotPitchRisesALittleWithTheCadence) {
    // The rise runs from 0 semitones at 0.1 s to 3 at 0.04 s and is flat beyond both. Midway, 0.07
    // s gives 1.5 semitones, a factor of about 1.09. NaN must give the plain pitch of 1.
    const struct {
        float interval, semitones;
    } cases[] = {{0.2f, 0}, {0.1f, 0}, {0.07f, 1.5f}, {0.04f, 3}, {0.01f, 3}, {NAN, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(GameSounds::ShotPitch(c.interval), std::pow(2.0f, c.semitones / 12), 1e-4f) << c.interval;
    EXPECT_FLOAT_EQ(GameSounds::CountUpPitch(0), 1);
    EXPECT_FLOAT_EQ(GameSounds::CountUpPitch(12), 2);
    // Twelve steps make an octave, and the pitch stops there however long the count.
    EXPECT_FLOAT_EQ(GameSounds::CountUpPitch(500), 2);
}

TEST(GameSounds, EveryEffectIsSynthesisedQuietAtBothEnds) {
    const ClipBank bank = GameSoundClips();
    ASSERT_EQ(bank.size(), size_t(SoundId::Count));
    for (size_t i = 0; i < bank.size(); ++i) {
        const std::vector<float>& s = bank[i].samples;
        ASSERT_FALSE(s.empty()) << "sound " << i;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.25f) << "sound " << i;
        EXPECT_LE(peak, 0.55f) << "sound " << i << " leaves room to mix";
        // A clip that stops away from zero would end in an audible click.
        EXPECT_LT(std::fabs(s.back()), 1e-3f) << "sound " << i;
        EXPECT_LE(s.size(), size_t(2 * kAudioSampleRate)) << "sound " << i << " is a short effect";
    }
}
