#include "platform/web/WebDriver.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "platform/web/WebPage.h"

namespace {
// CSS pixels are defined at 96 per inch.
constexpr float kCssDpi = 96;
}  // namespace

WebDriver::WebDriver(Engine& engine, float aspect)
    : engine_(engine), canvas_(kCanvas, aspect), input_(engine.input(), canvas_) {
    canvas_.Fit();
    UpdateScreen();
    EmscriptenVisibilityChangeEvent state{};
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = state.hidden;
    emscripten_set_visibilitychange_callback(this, EM_TRUE, [](int, const EmscriptenVisibilityChangeEvent* e, void* self) {
        static_cast<WebDriver*>(self)->SetHidden(e->hidden);
        return EM_FALSE;
    });
}

WebDriver::~WebDriver() { emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, nullptr); }

void WebDriver::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) WebPage::SetNumber("pauses", double(++pauses_));
    WebPage::SetNumber("paused", hidden ? 1 : 0);
    // Back: time and pacing start afresh, as on the first frame.
    lastMs_ = -1;
    nextDueMs_ = -1;
    lastTickMs_ = -1;
    tickMs_ = -1;
}

void WebDriver::UpdateScreen() {
    const WebCanvas::Area& a = canvas_.area();
    engine_.screen() = ScreenInfo{a.width, a.height, float(kCssDpi * canvas_.pixelRatio()), canvas_.safeInsets()};
    WebPage::PublishCanvas(canvas_.width(), canvas_.height(), canvas_.pixelRatio(), a.x, a.y, a.width, a.height);
    const SafeInsets& safe = canvas_.safeInsets();
    WebPage::PublishSafeInsets(safe.top, safe.right, safe.bottom, safe.left);
}

void WebDriver::Step() {
    if (hidden_) return;
    const double now = emscripten_get_now();
    if (!FrameDue(now)) return;
    if (canvas_.Fit()) {
        UpdateScreen();
        if (onResize) onResize(canvas_);
    }
    input_.Flush();
    const double delta = lastMs_ < 0 ? 1.0 / 60.0 : (now - lastMs_) / 1000.0;
    lastMs_ = now;
    if (runFrame) runFrame(delta);
    else engine_.Frame(delta);
    const InputState& in = engine_.input();
    WebPage::PublishFrame(engine_.clock().frameCount(), engine_.clock().time(), in.held(), in.position());
}

// The browser calls at the display's rate (60, 90, 120, 144 Hz); the game
// runs at its target frame rate, because some of its displays ease by a fixed
// fraction per frame. A display near the target rate (a 59.9 or 61 Hz panel)
// runs every tick. A faster one runs frames on a fixed schedule, where a tick
// up to a quarter interval early counts (vsync jitter); after a stall the
// schedule restarts from now.
bool WebDriver::FrameDue(double nowMs) {
    const int target = engine_.clock().targetFrameRate;
    const double interval = target > 0 ? 1000.0 / target : 0;
    if (lastTickMs_ >= 0) {
        double tick = std::min(nowMs - lastTickMs_, 250.0);
        tickMs_ = tickMs_ < 0 ? tick : tickMs_ + (tick - tickMs_) * 0.1;
    }
    lastTickMs_ = nowMs;
    if (target <= 0 || tickMs_ < 0 || tickMs_ > interval * 0.85) {
        nextDueMs_ = nowMs + interval;
        return true;
    }
    if (nowMs - nextDueMs_ > interval) nextDueMs_ = nowMs;
    if (nowMs < nextDueMs_ - interval / 4) return false;
    nextDueMs_ += interval;
    return true;
}

void WebDriver::Run() {
    // 0 frames per second: follow the browser's requestAnimationFrame.
    emscripten_set_main_loop_arg(Tick, this, 0, 1);
}

void WebDriver::Tick(void* self) { static_cast<WebDriver*>(self)->Step(); }
