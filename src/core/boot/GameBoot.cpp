#include "core/boot/GameBoot.h"

#include "common/RandomHelper.h"
#include "content/AssetsDir.h"
#include "content/procedural/ProceduralLibrary.h"
#include "core/GameContent.h"
#include "core/SplashScene.h"
#include "core/settings/GameSettings.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/prefs/FilePrefsStorage.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/HeadlessAdsKit.h"
#include "platform/services/HeadlessHaptics.h"
#include "ui/GameSprites.h"

namespace {
// The game's state that is not yet the engine's.
void ResetGameStatics() {
    GameSettings::ResetToDefaults();
    LevelObjectHooks::Clear();
}
}  // namespace

GameBoot::GameBoot(const BootOptions& options)
    : dataDir_(options.dataDir.empty() ? FilePrefsStorage::DefaultDataDir() : options.dataDir),
      assetsDir_(options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir),
      sceneOptions_(options.scene) {
    ResetGameStatics();
    EngineConfig config;
    config.seed = options.seed;
    if (options.makePrefsStorage) config.prefsStorage = options.makePrefsStorage();
    else if (!options.memoryPrefs) config.prefsStorage = std::make_unique<FilePrefsStorage>(dataDir_ + "/prefs.json");
    engine_ = std::make_unique<Engine>(std::move(config));
    // One seed for both generators; without --seed the engine's clock seed
    // feeds the game's generator too.
    RandomHelper::Seed(RandomHelper::DeriveSeed(engine_->seed()));

    const std::string remotePath = options.remoteConfig ? RemoteConfigPath() : std::string();
    if (options.standInAds) {
        ads_ = &AdsKit::Install<StandInAdsKit>(StandInAdsKitOptions{*options.standInAds, remotePath});
    } else {
        HeadlessAdsKitOptions kitOptions;
        kitOptions.remoteConfigPath = remotePath;
        ads_ = kit_ = &AdsKit::Install<HeadlessAdsKit>(kitOptions);
    }
    if (options.makeAnalytics) ads_->SetAnalytics(options.makeAnalytics());
    if (options.installHaptics) options.installHaptics();
    else haptics_ = &HapticsService::Install<HeadlessHaptics>();

    content_ = options.content;
    if (!content_) {
        ownContent_ = std::make_unique<GameContent>();
        const bool read = options.levelsLater ? ownContent_->LoadAllButLevels(assetsDir_, error_)
                                              : ownContent_->Load(assetsDir_, error_);
        if (!read) return;
        content_ = ownContent_.get();
    }
    RegisterScene(kSplashSceneIndex, "Splash", [this](Scene& scene) { BuildSplashScene(scene, *content_); });
    RegisterScene(kGameSceneIndex, "Game", [this](Scene& scene) { BuildGameScene(scene, *content_, sceneOptions_); });
}

void GameBoot::RegisterScene(int buildIndex, std::string name, SceneManager::Builder builder) {
    engine_->scenes().Register(buildIndex, std::move(name), [builder = std::move(builder)](Scene& scene) {
        builder(scene);
        AdsKit::Current().OnSceneBuilt(scene);
    });
}

void GameBoot::LoadFirstScene(bool fromSplash) {
    engine_->scenes().LoadSceneAsync(fromSplash ? kSplashSceneIndex : kGameSceneIndex);
}

GameBoot::~GameBoot() {
    engine_.reset();  // the scene goes before the content it was built from
    ResetGameStatics();
}

bool GameBoot::LoadInterface(std::string& error) {
    RegisterSprites();
    return LoadFont(error);
}

bool GameBoot::LoadLevels(std::string& error) { return content_->LoadLevels(error); }

void GameBoot::RegisterSprites() { GameSprites::Register(*content_->library, &content_->fruits); }

bool GameBoot::LoadFont(std::string& error) {
    // The font comes from the content's generated library, which lives as
    // long as the boot. The default font is a copy of the library's with an
    // owner of its own, so the renderer's copies of it (kept while the font
    // is alive) are made once.
    const FontAtlas* font = content_->library->Font();
    if (!font) {
        error = "font: " + content_->library->FontError();
        return false;
    }
    RenderSettings::Current().defaultFont = std::make_shared<const FontAtlas>(*font);
    return true;
}
