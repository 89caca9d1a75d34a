#pragma once
#include <functional>

#include "platform/scene/Engine.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"

// Runs the engine in the browser: once per animation frame it fits the
// canvas to the page, hands the queued touches to the engine, runs one
// engine frame with the real time that passed and publishes the frame on
// the page.
//
// While the page is hidden (another tab, the phone's home screen) no frame
// runs: the game pauses. The first frame after the page comes back is an
// ordinary one, so the game does not leap by the time it was away.
class WebDriver {
public:
    static constexpr const char* kCanvas = "#canvas";

    // `aspect` is the game area's width / height (0: the whole canvas).
    WebDriver(Engine& engine, float aspect);
    ~WebDriver();
    WebDriver(const WebDriver&) = delete;
    WebDriver& operator=(const WebDriver&) = delete;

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
    bool paused() const { return hidden_; }

private:
    static void Tick(void* self);
    void UpdateScreen();
    bool FrameDue(double nowMs);
    void SetHidden(bool hidden);

    Engine& engine_;
    WebCanvas canvas_;
    WebInput input_;
    double lastMs_ = -1;
    double nextDueMs_ = -1;
    double lastTickMs_ = -1;
    double tickMs_ = -1;  // the browser's tick interval, smoothed
    bool hidden_ = false;
    long long pauses_ = 0;
};
