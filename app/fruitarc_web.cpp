// fruitarc in the browser: the engine on a WebGL 2 canvas (the renderer's
// OpenGL ES 3.0 path unchanged), touch and the left mouse button as the
// finger, preferences in localStorage. web/index.html hosts it; scripts/web
// builds and serves it.
//
// Query parameters: ?seed=N fixes the engine's random seed.
#include <cstdlib>
#include <memory>
#include <string>

#include "content/AssetsDir.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/web/LocalStoragePrefsStorage.h"
#include "platform/web/WebDriver.h"
#include "platform/web/WebGlContext.h"
#include "platform/web/WebPage.h"
#include "shared/DemoScene.h"

namespace {
// The game's area keeps the portrait aspect of the desktop window; a wider
// or taller page shows bars.
constexpr float kAspect = 9.0f / 16.0f;

// Publishes the presses and releases that reach the game's components, so
// the page (and its tests) can see a touch travel all the way in.
class TapProbe : public Component {
public:
    void Update() override {
        if (Input::PointerWentDown()) {
            Vec2 p = Input::PointerPosition();
            WebPage::SetNumber("tapX", p.x);
            WebPage::SetNumber("tapY", p.y);
            WebPage::SetNumber("taps", ++taps_);
        }
        if (Input::PointerWentUp()) WebPage::SetNumber("releases", ++releases_);
    }

private:
    int taps_ = 0;
    int releases_ = 0;
};

// Everything lives for the page's lifetime: the browser keeps calling the
// frame after main() has returned.
struct WebApp {
    std::unique_ptr<Engine> engine;
    WebGlContext gl;
    GlRenderer renderer;
    std::unique_ptr<WebDriver> driver;
    GlFrameTarget target;
};

EngineConfig MakeConfig() {
    EngineConfig config;
    if (auto seed = WebPage::QueryParam("seed")) config.seed = std::strtoull(seed->c_str(), nullptr, 10);
    config.prefsStorage = std::make_unique<LocalStoragePrefsStorage>();
    return config;
}

GlFrameTarget FrameTarget(const WebCanvas& c) {
    const WebCanvas::Area& a = c.area();
    return GlFrameTarget{0, c.width(), c.height(), a.x, a.y, a.width, a.height};
}

// Every scene the engine loads gets a probe (the demo loads its own scene).
void AddProbe(Engine& engine) {
    if (Scene* scene = engine.scenes().ActiveScene()) scene->CreateNode("TapProbe").AddComponent<TapProbe>();
}
}  // namespace

int main() {
    // ---- set up ----
    auto* app = new WebApp;
    app->engine = std::make_unique<Engine>(MakeConfig());
    Engine& engine = *app->engine;
    const PrefsStore& prefs = engine.prefs();
    if (prefs.Recovered()) {
        WebPage::SetNumber("prefsRecovered", 1);
        WebPage::SetText("prefsMessage", prefs.RecoveryMessage());
    }

    if (!app->gl.Create(WebDriver::kCanvas)) {
        WebPage::Fail("This browser cannot show the game: WebGL 2 is not available.");
        return 1;
    }
    WebPage::SetNumber("webgl", app->gl.majorVersion());
    std::string error;
    if (!app->renderer.Init(error)) {
        WebPage::Fail("The renderer did not start: " + error);
        return 1;
    }

    app->driver = std::make_unique<WebDriver>(engine, kAspect);
    app->target = FrameTarget(app->driver->canvas());
    app->driver->onResize = [app](const WebCanvas& canvas) { app->target = FrameTarget(canvas); };
    engine.onRender = [app] {
        Engine& e = *app->engine;
        app->renderer.RenderFrame(app->target, float(e.clock().time()), e.clock().deltaTime());
    };
    DemoScene::Start(engine, DefaultAssetsDir());
    AddProbe(engine);

    // ---- main loop: one engine frame per animation frame, until the page closes ----
    app->driver->Run();
    return 0;
}
