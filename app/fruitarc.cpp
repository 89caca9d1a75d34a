// fruitarc on the desktop: a portrait GLFW window, the left mouse button as
// the finger.
//
//   fruitarc [--seed N] [--data-dir DIR] [--assets DIR] [--screenshot FRAME:PATH] [--size WxH]
//
// --screenshot runs with a fixed 1/60 s step, writes frame FRAME's canvas
// area as a PNG and exits (docs and tests; run under xvfb-run without a
// display).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/DesktopWindow.h"
#include "platform/desktop/PngFile.h"
#include "platform/gl/GlCapture.h"
#include "platform/gl/GlRenderer.h"
#include "platform/prefs/FilePrefsStorage.h"
#include "platform/scene/Engine.h"
#include "shared/DemoScene.h"

namespace {

struct Options {
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    long long screenshotFrame = -1;
    std::string screenshotPath;
    int width = 540, height = 960;
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "fruitarc: %s\nusage: fruitarc [--seed N] [--data-dir DIR] [--assets DIR] "
                 "[--screenshot FRAME:PATH] [--size WxH]\n",
                 why);
    return 2;
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--seed" && value(v)) {
            o.seed = std::strtoull(v.c_str(), nullptr, 10);
        } else if (a == "--data-dir" && value(v)) {
            o.dataDir = v;
        } else if (a == "--assets" && value(v)) {
            o.assetsDir = v;
        } else if (a == "--screenshot" && value(v)) {
            size_t colon = v.find(':');
            if (colon == std::string::npos || colon == 0 || colon + 1 >= v.size()) {
                error = "--screenshot wants FRAME:PATH";
                return false;
            }
            o.screenshotFrame = std::atoll(v.substr(0, colon).c_str());
            o.screenshotPath = v.substr(colon + 1);
            if (o.screenshotFrame < 1) {
                error = "--screenshot frame counts from 1";
                return false;
            }
        } else if (a == "--size" && value(v)) {
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 1 || o.height < 1) {
                error = "--size wants WxH";
                return false;
            }
        } else {
            error = "unknown or incomplete option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // ---- set up ----
    Options opt;
    std::string error;
    if (!Parse(argc, argv, opt, error)) return Usage(error.c_str());
    if (opt.dataDir.empty()) opt.dataDir = FilePrefsStorage::DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(opt.dataDir, ec);
    if (opt.assetsDir.empty()) opt.assetsDir = FRUITARC_ASSETS_DIR;

    DesktopWindow window;
    DesktopWindowConfig wc;
    wc.width = opt.width;
    wc.height = opt.height;
    if (!window.Open(wc, error)) {
        std::fprintf(stderr, "fruitarc: %s\n", error.c_str());
        return 1;
    }
    GlRenderer renderer;
    if (!renderer.Init(error)) {
        std::fprintf(stderr, "fruitarc: renderer: %s\n", error.c_str());
        return 1;
    }

    EngineConfig ec2;
    ec2.seed = opt.seed;
    ec2.prefsStorage = std::make_unique<FilePrefsStorage>((std::filesystem::path(opt.dataDir) / "prefs.json").string());
    Engine engine(std::move(ec2));
    window.AttachEngine(&engine);
    window.FrameTarget();  // the engine's screen size before any scene is built

    const bool screenshot = opt.screenshotFrame > 0;
    int exitCode = 0;
    GlFrameTarget target;
    engine.onRender = [&] {
        renderer.RenderFrame(target, float(engine.clock().time()), engine.clock().deltaTime());
    };
    DemoScene::Start(engine, opt.assetsDir);

    // ---- main loop ----
    double last = window.Time();
    while (!window.ShouldClose()) {
        window.PollEvents();
        target = window.FrameTarget();
        double now = window.Time();
        engine.Frame(screenshot ? 1.0 / 60.0 : now - last);
        last = now;
        if (screenshot && engine.clock().frameCount() >= opt.screenshotFrame) {
            ImageData img = GlReadPixels(0, target.viewportX, target.viewportY, target.viewportWidth, target.viewportHeight);
            if (!WritePng(opt.screenshotPath, img)) {
                std::fprintf(stderr, "fruitarc: cannot write %s\n", opt.screenshotPath.c_str());
                exitCode = 1;
            }
            const RenderStats& st = renderer.stats();
            std::printf("fruitarc: frame %lld %dx%d: %d draw calls, %d triangles, %d ui quads\n",
                        engine.clock().frameCount(), img.width, img.height, st.drawCalls, st.triangles, st.uiQuads);
            break;
        }
        window.SwapBuffers();
    }

    // ---- tear down ----
    window.AttachEngine(nullptr);
    return exitCode;
}
