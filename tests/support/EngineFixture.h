#pragma once
#include <memory>

#include "platform/headless/HeadlessDriver.h"
#include "platform/time/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

// A headless engine with an empty scene 0 loaded and a fixed 60 fps step.
struct EngineFixture {
    Engine engine;
    HeadlessDriver driver{engine};

    explicit EngineFixture(EngineConfig config = MakeConfig()) : engine(std::move(config)) {
        engine.scenes().Register(0, "test", [](Scene&) {});
        engine.scenes().LoadSceneNow(0);
    }
    static EngineConfig MakeConfig() {
        EngineConfig c;
        c.seed = 1;
        return c;
    }

    Scene& scene() { return engine.scene(); }
    void Frames(int n) { driver.Run(n); }
};
