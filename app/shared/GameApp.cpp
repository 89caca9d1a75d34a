#include "shared/GameApp.h"

#include "GameBoot.h"
#include "content/AssetsDir.h"
#include "content/procedural/ProceduralLibrary.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/GameScene.h"
#include "platform/prefs/FilePrefsStorage.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "shared/DemoScene.h"
#include "theme/ColorSettings.h"
#include "ui/GameSprites.h"

namespace {
// Shows one colour scheme instead of the one the colour manager drew. It is
// made after the game scene's own components, so its Start runs after the
// manager's and the draw (which still takes its random number) is replaced.
class SchemeOverride : public Component {
public:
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
    if (!renderer_.Init(error)) {
        error = "renderer: " + error;
        return false;
    }
    return options_.demo ? StartDemo(error) : StartGame(error);
}

bool GameApp::StartGame(std::string& error) {
    BootOptions boot;
    boot.seed = options_.seed;
    boot.dataDir = options_.dataDir;
    boot.assetsDir = options_.assetsDir;
    boot.makePrefsStorage = options_.makePrefsStorage;
    boot.scene.levelFixed = options_.level;
    boot_ = std::make_unique<GameBoot>(boot);
    engine_ = &boot_->engine();
    if (!boot_->ok()) {
        error = boot_->error();
        return false;
    }
    GameContent& content = boot_->content();
    if (options_.level >= int(content.levels.size())) {
        error = "--level " + std::to_string(options_.level) + ": the content has levels 0 to " +
                std::to_string(content.levels.size() - 1);
        return false;
    }
    const int schemes = int(content.colorSettings.colorSchemes.size());
    if (options_.scheme > schemes) {
        error = "--scheme " + std::to_string(options_.scheme) + ": the content has schemes 1 to " +
                std::to_string(schemes);
        return false;
    }

    // The interface's font and sprites come from the content's generated
    // library, which lives as long as the boot. The default font is a copy
    // of the library's with an owner of its own, so the renderer's copies of
    // it (kept while the font is alive) are made once.
    const FontAtlas* font = content.library->Font();
    if (!font) {
        error = "font: " + content.library->FontError();
        return false;
    }
    RenderSettings::Current().defaultFont = std::make_shared<const FontAtlas>(*font);
    GameSprites::Register(*content.library, &content.fruits);

    if (options_.scheme > 0) {
        GameSceneOptions sceneOptions;
        sceneOptions.levelFixed = options_.level;
        const int scheme = options_.scheme;
        engine_->scenes().Register(kGameSceneIndex, "Game", [&content, sceneOptions, scheme](Scene& scene) {
            BuildGameScene(scene, content, sceneOptions);
            auto& o = scene.CreateNode("SchemeOverride").AddComponent<SchemeOverride>();
            o.settings = &content.colorSettings;
            o.scheme = scheme;
        });
    }
    GameEventOutput::Current().sink = &tally_;
    if (options_.autoplay) autoplay_ = std::make_unique<InputPolicy>(*options_.autoplay);
    engine_->onRender = [this] { Render(); };
    engine_->scenes().LoadSceneAsync(kGameSceneIndex);
    return true;
}

bool GameApp::StartDemo(std::string& error) {
    (void)error;
    EngineConfig config;
    config.seed = options_.seed;
    if (options_.makePrefsStorage) {
        config.prefsStorage = options_.makePrefsStorage();
    } else {
        const std::string dir = options_.dataDir.empty() ? FilePrefsStorage::DefaultDataDir() : options_.dataDir;
        config.prefsStorage = std::make_unique<FilePrefsStorage>(dir + "/prefs.json");
    }
    demoEngine_ = std::make_unique<Engine>(std::move(config));
    engine_ = demoEngine_.get();
    engine_->onRender = [this] { Render(); };
    DemoScene::Start(*engine_, options_.assetsDir);
    return true;
}

void GameApp::ScriptedFinger(long long frame) {
    InputState& input = engine_->input();
    const Vec2 centre(float(engine_->screen().width) * 0.5f, float(engine_->screen().height) * 0.5f);
    for (const GameAppOptions::Hold& h : options_.holds) {
        if (frame == h.from) input.Queue({PointerEvent::Kind::Down, centre, 0});
        if (frame == h.from + h.frames) input.Queue({PointerEvent::Kind::Up, centre, 0});
    }
    if (autoplay_) {
        autoplay_->at = centre;
        autoplay_->BeforeFrame(frame, GameController::instance, input);
    }
}

void GameApp::UpdateDrawFrame(double realDeltaSeconds) {
    ScriptedFinger(engine_->clock().frameCount() + 1);
    engine_->Frame(realDeltaSeconds);  // ends with Render()
}

void GameApp::Render() {
    renderer_.RenderFrame(target, float(engine_->clock().time()), engine_->clock().deltaTime());
}
