/*
 * Runs the game or the demo on top of the boot, the engine and the renderer. Start settles the
 * options, brings up the renderer and then the boot, checks the chosen scheme and level, prepares
 * a recording or playback, and hands over to the demo or to StartGame. After that each
 * UpdateDrawFrame call feeds input, runs one engine frame, which calls back into Render, and lets
 * the replay session close the frame. Levels and font may be put off and loaded later through
 * LoadLevels and LoadFont.
 */
#include "shared/GameApp.h"

#include <cstdio>

#include "ContentHash.h"
#include "core/boot/GameBoot.h"
#include "content/AssetsDir.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "core/settings/KitWrapper.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "shared/DemoScene.h"
#include "theme/ColorSettings.h"

namespace {
// Shows one colour scheme instead of the one the colour manager drew. It is
// made after the game scene's own components, so its Start runs after the
// manager's and the draw (which still takes its random number) is replaced.
class SchemeOverride : public Component {
public:
    // Not checked in Start, so it must be set straight after the component is added.
    ColorSettings* settings = nullptr;
    int scheme = 1;
    void Start() override { settings->ColorScheme(scheme); }
};
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() = default;

bool GameApp::Start(const GameAppOptions& options, std::string& error) {
    options_ = options;
    if (options_.assetsDir.empty()) options_.assetsDir = DefaultAssetsDir();
    // A replay overrules the caller's seed, level, debug menu, splash and preferences, so that the
    // run starts from the recorded state. This must come before the boot options are filled from
    // options_.
    if (const Replay* replay = options_.replay) {
        options_.seed = replay->header.seed;
        options_.level = replay->header.templateIndex;
        options_.debugMenu = replay->header.debugMenu;
        options_.splash = replay->header.splash;
        const PrefsMap prefs = replay->header.prefs;
        // The lambda owns a copy of the recorded preferences, and each call makes a new store from
        // it. What the replayed run saves stays in memory and does not alter the recorded values.
        options_.makePrefsStorage = [prefs] {
            auto storage = std::make_unique<MemoryPrefsStorage>();
            storage->stored = prefs;
            return storage;
        };
    }
    if (!renderer_.Init(error)) {
        error = "renderer: " + error;
        return false;
    }
    BootOptions boot;
    boot.seed = options_.seed;
    boot.dataDir = options_.dataDir;
    boot.assetsDir = options_.assetsDir;
    boot.makePrefsStorage = options_.makePrefsStorage;
    boot.installHaptics = options_.installHaptics;
    boot.standInAds = options_.ads;
    boot.makeAnalytics = options_.makeAnalytics;
    boot.scene.levelFixed = options_.level;
    boot.scene.debugMenu = options_.debugMenu;
    // Levels are put off only if the run also starts at the splash. Asking for later levels
    // without a splash loads them with the boot.
    levelsPending_ = boot.levelsLater = options_.levelsLater && options_.splash;
    boot_ = std::make_unique<GameBoot>(boot);
    // Points into boot_, which owns the engine, so it is valid only as long as boot_ is.
    engine_ = &boot_->engine();
    if (!boot_->ok()) {
        error = boot_->error();
        return false;
    }
    if (!options_.demo && !CheckScheme(error)) return false;
    // Levels still pending cannot be counted yet, so LoadLevels makes this check once they are in.
    // The demo skips all three steps.
    if (!options_.demo && !levelsPending_ && !CheckLevel(error)) return false;
    if (!options_.demo && !StartReplay(error)) return false;
    boot_->RegisterSprites();
    if (!options_.fontLater && !LoadFont(error)) return false;
    // The hook captures this object, so the app must stay at its address while the engine runs
    // frames.
    engine_->onRender = [this] { Render(); };
    if (options_.demo) {
        DemoScene::Start(*engine_, boot_->content());
        return true;
    }
    StartGame();
    return true;
}

GameContent& GameApp::content() { return boot_->content(); }

bool GameApp::LoadFont(std::string& error) { return boot_->LoadFont(error); }

// Does nothing once the levels are in, so it may be called again. On failure the pending mark
// stays set and a later call tries anew.
bool GameApp::LoadLevels(std::string& error) {
    if (!levelsPending_) return true;
    if (!boot_->LoadLevels(error) || (!options_.demo && !CheckLevel(error))) return false;
    levelsPending_ = false;
    return true;
}

bool GameApp::CheckLevel(std::string& error) {
    const GameContent& content = boot_->content();
    // Only the upper end is checked: with 10 levels, 9 passes and 10 is refused. The cast keeps
    // the comparison signed, so a negative level passes instead of turning into a huge number.
    if (options_.level < int(content.levels.size())) return true;
    error = "--level " + std::to_string(options_.level) + ": the content has levels 0 to " +
            std::to_string(content.levels.size() - 1);
    return false;
}

bool GameApp::CheckScheme(std::string& error) {
    const GameContent& content = boot_->content();
    const int schemes = int(content.colorSettings.colorSchemes.size());
    // Schemes count from 1, so a number equal to the count is still valid. Zero or less passes
    // too, and StartGame then leaves the drawn scheme alone.
    if (options_.scheme > schemes) {
        error = "--scheme " + std::to_string(options_.scheme) + ": the content has schemes 1 to " +
                std::to_string(schemes);
        return false;
    }
    return true;
}

void GameApp::StartGame() {
    GameContent& content = boot_->content();
    if (options_.scheme > 0) {
        const GameSceneOptions sceneOptions = boot_->sceneOptions();
        const int scheme = options_.scheme;
        // Must be registered before LoadFirstScene. The scene options and scheme are copied into
        // the builder because it runs later; content is held by reference and belongs to boot_.
        boot_->RegisterScene(kGameSceneIndex, "Game", [&content, sceneOptions, scheme](Scene& scene) {
            BuildGameScene(scene, content, sceneOptions);
            auto& o = scene.CreateNode("SchemeOverride").AddComponent<SchemeOverride>();
            o.settings = &content.colorSettings;
            o.scheme = scheme;
        });
    }
    GameEventOutput::Current().sink = &tally_;
    if (replay_) {
        // With a session present its event sink comes first and is linked to the tally, which
        // would otherwise be cut off when the sink is replaced.
        replay_->events.next = &tally_;
        GameEventOutput::Current().sink = &replay_->events;
    }
    if (options_.autoplay) autoplay_ = std::make_unique<PlayerFinger>(*options_.autoplay);
    // A recording says whether its run began at the splash; a replay begins
    // where it did.
    boot_->LoadFirstScene(options_.splash);
}

void GameApp::ScriptedFinger(long long frame) {
    InputState& input = engine_->input();
    const Vec2 centre(float(engine_->screen().width) * 0.5f, float(engine_->screen().height) * 0.5f);
    for (const GameAppOptions::Hold& h : options_.holds) {
        // Frames are matched by equality, so this must be called once for each frame number. A
        // hold from 10 for 5 frames presses at frame 10 and lets go at 15.
        if (frame == h.from) input.Queue({PointerEvent::Kind::Down, centre, 0});
        if (frame == h.from + h.frames) input.Queue({PointerEvent::Kind::Up, centre, 0});
    }
    for (const GameAppOptions::AdAsk& ad : options_.adAsks) {
        if (frame != ad.frame) continue;
        if (!ad.rewarded) KitWrapper::ShowInterstitial("ad_interstitial_round");
        else KitWrapper::ShowRewarded("ad_rewarded_moregems", [](bool earned) {
            std::printf("fruitarc: the rewarded advertisement closed %s\n", earned ? "earned" : "not earned");
        });
    }
    if (autoplay_) autoplay_->BeforeFrame(frame, input);
}

// Has three outcomes: playback if a replay was given, no session if no recorder is named,
// otherwise a new recording. It must run before StartGame, which links the session into the event
// output.
bool GameApp::StartReplay(std::string& error) {
    if (options_.replay) {
        replay_ = ReplaySession::Playing(*options_.replay);
        return true;
    }
    if (options_.recordedBy.empty()) return true;
    ReplayHeader header;
    header.recordedBy = options_.recordedBy;
    header.content = ContentHash(options_.assetsDir, error);
    // An empty hash means the content could not be read, and ContentHash was handed error to fill
    // in.
    if (header.content.empty()) return false;
    // Taken from the engine, not from the options, so the header holds the seed the run really
    // uses.
    header.seed = engine_->seed();
    header.templateIndex = options_.level;
    header.policy = options_.autoplay ? InputPolicy::Name(*options_.autoplay) : "player";
    header.fps = 0;  // steps from the display's clock, recorded frame by frame
    header.interface = true;
    header.debugMenu = options_.debugMenu;
    header.splash = options_.splash;
    replay_ = ReplaySession::Recording(std::move(header), *engine_);
    return true;
}

void GameApp::UpdateDrawFrame(double realDeltaSeconds) {
    // The clock has not advanced yet, so one is added to get the number of the frame about to run.
    const long long frame = engine_->clock().frameCount() + 1;
    // A replay's input replaces the live and the scripted one (which it has).
    if (!replay_ || !replay_->playing()) ScriptedFinger(frame);
    // Comes after ScriptedFinger, so a recording starts its frame with the scripted input already
    // queued. The returned step replaces the measured one, which lets playback set its own timing.
    if (replay_) realDeltaSeconds = replay_->BeforeFrame(frame, realDeltaSeconds, *engine_);
    engine_->Frame(realDeltaSeconds);  // ends with Render()
    if (replay_) replay_->AfterFrame(frame);
}

void GameApp::Render() {
    renderer_.RenderFrame(target, float(engine_->clock().time()), engine_->clock().deltaTime());
}
