/*
 * Builds the whole game environment in the constructor, in dependency order: folders, engine with
 * its save storage, random seed, services, content and finally the scene. A failed content load
 * returns early, leaving `error_` set and no scene registered.
 */
#include "GameBoot.h"

#include "common/RandomHelper.h"
#include "content/AssetsDir.h"
#include "core/GameContent.h"
#include "platform/prefs/FilePrefsStorage.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/services/HeadlessHaptics.h"

GameBoot::GameBoot(const BootOptions& options)
    : dataDir_(options.dataDir.empty() ? FilePrefsStorage::DefaultDataDir() : options.dataDir),
      assetsDir_(options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir),
      sceneOptions_(options.scene) {
    EngineConfig config;
    config.seed = options.seed;
    // A storage factory from the caller wins over `memoryPrefs`; the JSON file is used only when
    // neither is given.
    if (options.makePrefsStorage) config.prefsStorage = options.makePrefsStorage();
    else if (!options.memoryPrefs) config.prefsStorage = std::make_unique<FilePrefsStorage>(dataDir_ + "/prefs.json");
    engine_ = std::make_unique<Engine>(std::move(config));
    // One seed for both generators; without --seed the engine's clock seed
    // feeds the game's generator too.
    RandomHelper::Seed(RandomHelper::DeriveSeed(engine_->seed()));

    HeadlessAdsKitOptions kitOptions;
    kitOptions.remoteConfigPath = RemoteConfigPath();
    kit_ = &AdsKit::Install<HeadlessAdsKit>(kitOptions);
    haptics_ = &HapticsService::Install<HeadlessHaptics>();

    // Content passed in is borrowed, not loaded again; otherwise `ownContent_` owns it.
    content_ = options.content;
    if (!content_) {
        ownContent_ = std::make_unique<GameContent>();
        if (!ownContent_->Load(assetsDir_, error_)) return;
        content_ = ownContent_.get();
    }
    // The callback captures `this` and reads the content when a scene is built, so this object
    // must outlive any scene load.
    engine_->scenes().Register(kGameSceneIndex, "Game",
                               [this](Scene& scene) { BuildGameScene(scene, *content_, sceneOptions_); });
}

GameBoot::~GameBoot() = default;
