#pragma once
#include <functional>

#include "platform/headless/InputScript.h"
#include "platform/scene/Engine.h"

// Runs the engine without a window: a fixed step per frame and scripted input.
class HeadlessDriver {
public:
    explicit HeadlessDriver(Engine& engine, double stepSeconds = 1.0 / 60.0) : engine_(engine), step_(stepSeconds) {}

    void SetScript(const InputScript* script) { script_ = script; }
    void SetStep(double stepSeconds) { step_ = stepSeconds; }

    // Runs one frame.
    void Step();
    // Runs `frames` frames, or fewer if `stop` returns true after a frame.
    long long Run(long long frames, const std::function<bool()>& stop = {});

private:
    Engine& engine_;
    double step_;
    const InputScript* script_ = nullptr;
};
