#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InputPolicy.h"
#include "PlayerFinger.h"
#include "ReplaySession.h"
#include "platform/gl/GlRenderer.h"
#include "platform/services/StandInAdsKit.h"
#include "shared/GameTally.h"

class Engine;
class GameBoot;
class GameContent;
class PrefsStorage;

struct GameAppOptions {
    bool demo = false;             // the renderer's demo scene instead of the game
    std::optional<uint64_t> seed;  // clock-seeded when absent
    std::string dataDir;           // the save's folder; the per-user folder when empty
    std::string assetsDir;         // the content folder; the build's assets/ when empty
    // Where the save lives instead of dataDir/prefs.json (the browser's storage).
    std::function<std::unique_ptr<PrefsStorage>()> makePrefsStorage;
    // Installs the platform's haptics (the browser's); headless ones otherwise.
    std::function<void()> installHaptics;
    AdsMode ads = AdsMode::House;  // what the stand-in ads kit shows
    // Where the kit's analytics lines go (a file, the browser's storage).
    std::function<std::unique_ptr<AnalyticsSink>()> makeAnalytics;
    bool splash = true;  // the app opens at the splash; off, straight at the game scene
    bool debugMenu = false;  // the developer panel in the game scene
    int level = -1;   // 0 or more: every level is this template
    int scheme = 0;   // 1 or more: every level shows this colour scheme instead of a drawn one

    // A scripted finger at the middle of the screen: pressed at frame
    // `from` (1 = the first frame), lifted `frames` later.
    struct Hold {
        long long from = 0;
        long long frames = 0;
    };
    std::vector<Hold> holds;
    // Advertisements asked of the kit at a frame, as the game would ask for
    // them (docs and screenshots of the kit's cards).
    struct AdAsk {
        long long frame = 0;
        bool rewarded = false;  // else the level restart's interstitial
    };
    std::vector<AdAsk> adAsks;
    // A scripted player on top of the holds: plays each level with the
    // headless player's policy and taps the end screens' buttons.
    std::optional<InputPolicy::Kind> autoplay;

    // Non-empty: the run is recorded for a replay, which names this front end.
    std::string recordedBy;
    // Plays this recording back instead of live input: the seed, level, save
    // and debug menu come from its header (its content is checked by the
    // caller), and a copy of its save lives in memory.
    const Replay* replay = nullptr;
    // The default font is left to LoadFont, after the first frame (the
    // browser: the splash's title is above the screen at first, and baking
    // the font would hold back the first frame).
    bool fontLater = false;
    // The levels are left to LoadLevels, which must come before the splash
    // ends (the browser: the splash needs none). Only for a start at the
    // splash; otherwise they are read in Start.
    bool levelsLater = false;
};

// What the desktop window and the browser page both run: the game (or the
// demo) on one engine, drawn by the GL renderer. The front end makes the GL
// context current, calls Start once, keeps `target` and the engine's screen
// size up to date, and calls UpdateDrawFrame once per displayed frame.
class GameApp {
public:
    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Starts the renderer, reads the content, registers the scenes and asks
    // for the first one, which is built at the start of the first frame (so
    // the screen size the front end sets before it is the one the scene
    // sees). False with `error` when the renderer or the content failed.
    bool Start(const GameAppOptions& options, std::string& error);

    // One frame: the scripted finger, then the engine's frame, which ends
    // by drawing into `target`.
    void UpdateDrawFrame(double realDeltaSeconds);
    // Bakes the default font (with fontLater); false with `error` when the
    // font cannot be made.
    bool LoadFont(std::string& error);
    // Reads the levels (with levelsLater) and checks the level option
    // against them; false with `error` naming the file, entry and field.
    // No frame may run after a failure: the game scene needs the levels.
    bool LoadLevels(std::string& error);

    Engine& engine() { return *engine_; }
    GameContent& content();
    GlRenderer& renderer() { return renderer_; }
    const GameTally& tally() const { return tally_; }
    bool demo() const { return options_.demo; }
    // Recording or playing back a replay; null otherwise.
    ReplaySession* replay() { return replay_.get(); }

    // Where the frame is drawn: the framebuffer and the letterboxed canvas in it.
    GlFrameTarget target;

private:
    bool CheckScheme(std::string& error);
    bool CheckLevel(std::string& error);
    void StartGame();
    void Render();
    void ScriptedFinger(long long frame);
    bool StartReplay(std::string& error);

    GameAppOptions options_;
    bool levelsPending_ = false;  // read by LoadLevels
    GlRenderer renderer_;
    GameTally tally_;  // outlives the engine, whose controller reports to it
    std::unique_ptr<GameBoot> boot_;
    Engine* engine_ = nullptr;
    std::unique_ptr<PlayerFinger> autoplay_;
    std::unique_ptr<ReplaySession> replay_;
};
