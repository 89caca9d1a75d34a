// fruitarc in the browser: the engine on a WebGL 2 canvas, touch and mouse
// as the finger, preferences in localStorage. web/index.html hosts it.
// Query parameters: ?seed=N fixes the engine's random seed.

#include <GLES3/gl3.h>

#include <cstdlib>
#include <memory>

#include "platform/input/Input.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/web/LocalStoragePrefsStorage.h"
#include "platform/web/WebDriver.h"
#include "platform/web/WebGlContext.h"
#include "platform/web/WebPage.h"

namespace {
// Publishes the presses and releases that reach the game's components, so
// the page (and its tests) can see a touch travel all the way in.
class TapProbe : public Component {
public:
    void Update() override {
        if (Input::PointerWentDown()) {
            WebPage::SetNumber("taps", ++taps_);
            Vec2 p = Input::PointerPosition();
            WebPage::SetNumber("tapX", p.x);
            WebPage::SetNumber("tapY", p.y);
        }
        if (Input::PointerWentUp()) WebPage::SetNumber("releases", ++releases_);
    }

private:
    int taps_ = 0;
    int releases_ = 0;
};

// A vertical gradient in horizontal bands cleared one by one: a visible
// frame without a single shader, until the scene renderer draws here.
void DrawBackdrop(int width, int height) {
    constexpr int kBands = 48;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    for (int i = 0; i < kBands; ++i) {
        int y0 = height * i / kBands, y1 = height * (i + 1) / kBands;
        float t = (i + 0.5f) / kBands;  // 0 at the bottom
        glScissor(0, y0, width, y1 - y0);
        glClearColor(0.98f - 0.55f * t, 0.62f - 0.2f * t, 0.35f + 0.5f * t, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

struct WebApp {
    std::unique_ptr<Engine> engine;
    WebGlContext gl;
    std::unique_ptr<WebDriver> driver;
};

EngineConfig MakeConfig() {
    EngineConfig config;
    if (auto seed = WebPage::QueryParam("seed")) config.seed = std::strtoull(seed->c_str(), nullptr, 10);
    config.prefsStorage = std::make_unique<LocalStoragePrefsStorage>();
    return config;
}

void BuildScene(Scene& scene) { scene.CreateNode("TapProbe").AddComponent<TapProbe>(); }
}  // namespace

int main() {
    // 1. Set up: engine, browser storage, WebGL 2, the scene.
    // The browser keeps running the loop after main returns, so the app
    // lives for the page's lifetime.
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
    app->driver = std::make_unique<WebDriver>(engine);
    WebCanvas& canvas = app->driver->canvas();

    engine.scenes().Register(0, "Demo", BuildScene);
    engine.scenes().LoadSceneNow(0);
    engine.onRender = [&canvas] { DrawBackdrop(canvas.width(), canvas.height()); };

    // 2. Loop: one engine frame per animation frame, until the page closes.
    app->driver->Run();
    return 0;
}
