#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/GameScene.h"
#include "platform/scene/Engine.h"
#include "platform/services/StandInAdsKit.h"

class GameContent;
class HeadlessAdsKit;
class HeadlessHaptics;
class PrefsStorage;

struct BootOptions {
    std::optional<uint64_t> seed;  // clock-seeded when absent
    std::string dataDir;           // where prefs.json lives; the per-user folder when empty
    std::string assetsDir;         // the content folder; the build's assets/ when empty
    bool memoryPrefs = false;      // a fresh save in memory instead of prefs.json (replays, tests)
    // Where the save lives when not in prefs.json (the browser's storage);
    // takes precedence over dataDir and memoryPrefs.
    std::function<std::unique_ptr<PrefsStorage>()> makePrefsStorage;
    // The kit reads the content folder's remote_config.json; off, it has no
    // remote values and the built-in tuning holds (tests).
    bool remoteConfig = true;
    // The kit: the headless one (instant callbacks with a scripted result:
    // the sim, tests) unless a stand-in mode is given (the apps' cards).
    std::optional<AdsMode> standInAds;
    // Where the kit writes its analytics lines; nowhere when absent.
    std::function<std::unique_ptr<AnalyticsSink>()> makeAnalytics;
    // Installs the front end's own haptics (the browser's vibration);
    // headless haptics when absent.
    std::function<void()> installHaptics;
    GameSceneOptions scene;
    // Content already read (many runs in one process); read here when null.
    GameContent* content = nullptr;
    // The content read here leaves its levels to LoadLevels, to be called
    // before the game scene is built (a start at the splash).
    bool levelsLater = false;
};

// The one place the game is assembled, for every front end and test: the
// engine with the save file, both random generators from one seed, the kit
// with the remote configuration from the content folder, the haptics
// service, the game's content and the registered scenes (the splash at
// kSplashSceneIndex, the game at kGameSceneIndex). The game's own
// process-wide tuning and level-object hooks start from their defaults with
// each boot and are cleared when it ends.
class GameBoot {
public:
    explicit GameBoot(const BootOptions& options);
    ~GameBoot();
    GameBoot(const GameBoot&) = delete;
    GameBoot& operator=(const GameBoot&) = delete;

    // False when the content could not be read; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // What only a drawn game needs: the content's font as the default font
    // and its sprites in the sprite registry. False with `error` when the
    // font cannot be made.
    bool LoadInterface(std::string& error);
    // The levels of content read with levelsLater; false with `error`
    // naming the file, entry and field when one does not load.
    bool LoadLevels(std::string& error);
    // Its two halves: the sprites (each drawn on first use) and the font
    // (baked here). Until the font is in, texts draw nothing.
    void RegisterSprites();
    bool LoadFont(std::string& error);

    // Registers a scene; the game's scenes all go through here, so the kit
    // can add its own nodes to each as it is built.
    void RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder);
    // Asks for the first scene: the splash, as the apps start, or the game
    // scene at once (the sim, tests).
    void LoadFirstScene(bool fromSplash);

    Engine& engine() { return *engine_; }
    // The headless kit; only for boots without a stand-in kit.
    HeadlessAdsKit& kit() { return *kit_; }
    AdsKit& ads() { return *ads_; }
    // The headless haptics; only for boots without installHaptics.
    HeadlessHaptics& haptics() { return *haptics_; }
    GameContent& content() { return *content_; }
    const GameSceneOptions& sceneOptions() const { return sceneOptions_; }
    const std::string& dataDir() const { return dataDir_; }
    const std::string& assetsDir() const { return assetsDir_; }
    std::string RemoteConfigPath() const { return assetsDir_ + "/remote_config.json"; }

private:
    std::string dataDir_;
    std::string assetsDir_;
    std::string error_;
    std::unique_ptr<GameContent> ownContent_;
    GameContent* content_ = nullptr;
    GameSceneOptions sceneOptions_;
    std::unique_ptr<Engine> engine_;
    AdsKit* ads_ = nullptr;
    HeadlessAdsKit* kit_ = nullptr;
    HeadlessHaptics* haptics_ = nullptr;
};
