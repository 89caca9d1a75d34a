#pragma once
#include <functional>

#include "platform/scene/Engine.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"

// Runs the engine in the browser: once per animation frame it fits the
// canvas to the page, hands the queued touches to the engine, runs one
// engine frame with the real time that passed (the engine clamps a long one,
// e.g. after the tab was in the background) and publishes the frame on the
// page.
class WebDriver {
public:
    static constexpr const char* kCanvas = "#canvas";

    // `aspect` is the game area's width / height (0: the whole canvas).
    WebDriver(Engine& engine, float aspect);

    // Called when the drawing buffer changed size, before the frame is run.
    std::function<void(const WebCanvas& canvas)> onResize;
    // Runs one frame of `delta` seconds in place of Engine::Frame (an app's
    // frame function that adds its own steps around the engine's frame).
    std::function<void(double delta)> runFrame;

    // Runs one frame if one is due at the engine's target frame rate.
    void Step();
    // Hands the frame loop to the browser. Does not return to the caller,
    // so the driver and the engine must outlive main().
    void Run();

    const WebCanvas& canvas() const { return canvas_; }

private:
    static void Tick(void* self);
    void UpdateScreen();
    bool FrameDue(double nowMs);

    Engine& engine_;
    WebCanvas canvas_;
    WebInput input_;
    double lastMs_ = -1;
    double nextDueMs_ = -1;
    double lastTickMs_ = -1;
    double tickMs_ = -1;  // the browser's tick interval, smoothed
};
