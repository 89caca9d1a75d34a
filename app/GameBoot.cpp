#include "GameBoot.h"

#include "GameScene.h"
#include "common/RandomHelper.h"
#include "content/AssetsDir.h"
#include "platform/prefs/FilePrefsStorage.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/services/HeadlessHaptics.h"

GameBoot::GameBoot(const BootOptions& options)
    : dataDir_(options.dataDir.empty() ? FilePrefsStorage::DefaultDataDir() : options.dataDir),
      assetsDir_(options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir) {
    EngineConfig config;
    config.seed = options.seed;
    config.prefsStorage = std::make_unique<FilePrefsStorage>(dataDir_ + "/prefs.json");
    engine_ = std::make_unique<Engine>(std::move(config));
    // One seed for both generators; without --seed the engine's clock seed
    // feeds the game's generator too.
    RandomHelper::Seed(RandomHelper::DeriveSeed(engine_->seed()));

    HeadlessAdsKitOptions kitOptions;
    kitOptions.remoteConfigPath = RemoteConfigPath();
    kit_ = &AdsKit::Install<HeadlessAdsKit>(kitOptions);
    haptics_ = &HapticsService::Install<HeadlessHaptics>();

    engine_->scenes().Register(kGameSceneIndex, "Game", BuildGameScene);
}

GameBoot::~GameBoot() = default;
