#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/LevelContent.h"
#include "core/GameContent.h"
#include "core/GameController.h"
#include "core/GameEvents.h"
#include "core/boot/GameBoot.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/scene/Engine.h"
#include "platform/services/HeadlessHaptics.h"
#include "common/RandomHelper.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UIRect.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

// The real game scene, headless at 60 fps, built from a small fixture level
// (the other content comes from the shipped assets) and driven by queued
// touches. Every game event is recorded. The boot gives each Load a fresh
// engine, services and tuning, so nothing is reset by hand.
struct Scenario : ::testing::Test, GameEventSink {
    GameContent content;
    std::unique_ptr<GameBoot> boot;
    Engine* engine = nullptr;
    std::unique_ptr<HeadlessDriver> driver;
    std::vector<GameEvent> events;
    HeadlessHaptics* haptics = nullptr;

    void OnGameEvent(const GameEvent& e) override { events.push_back(e); }

    void TearDown() override { Unload(); }

    // Builds the game scene with `levelJson` as its only level, on the save
    // in `storage` (a fresh one in memory when null).
    void Load(const std::string& levelJson, uint64_t seed = 1, std::unique_ptr<PrefsStorage> storage = nullptr) {
        Unload();
        LevelContent level;
        std::string error;
        ASSERT_TRUE(LevelContentLoader::Parse(levelJson, "fixture.json", level, error)) << error;
        ASSERT_TRUE(content.LoadWithLevels({level}, FRUITARC_ASSETS_DIR, error)) << error;
        BootOptions options;
        options.seed = seed;
        options.memoryPrefs = true;
        options.remoteConfig = false;
        options.content = &content;
        if (storage) {
            // The boot asks for its storage through a factory; hand it this one.
            auto held = std::make_shared<std::unique_ptr<PrefsStorage>>(std::move(storage));
            options.makePrefsStorage = [held] { return std::move(*held); };
        }
        options.scene.levelFixed = 0;
        boot = std::make_unique<GameBoot>(options);
        ASSERT_TRUE(boot->ok()) << boot->error();
        engine = &boot->engine();
        haptics = &boot->haptics();
        GameEventOutput::Current().sink = this;
        driver = std::make_unique<HeadlessDriver>(*engine);
        engine->scenes().LoadSceneNow(kGameSceneIndex);
    }
    // Ends the engine of the last Load.
    void Unload() {
        driver.reset();
        boot.reset();
        engine = nullptr;
        haptics = nullptr;
    }

    GameController& Game() { return *GameController::instance; }

    void Frames(int n) { driver->Run(n); }
    void Press() { engine->input().Queue({PointerEvent::Kind::Down, {540, 960}, 0}); }
    void Release() { engine->input().Queue({PointerEvent::Kind::Up, {540, 960}, 0}); }
    // Runs frames until `done` holds after one (at most `limit` frames);
    // returns how many ran.
    long long RunUntil(const std::function<bool()>& done, long long limit = 60 * 60) {
        return driver->Run(limit, done);
    }
    // The start screen's play control takes a touch; play begins. The finger
    // is lifted again, so the next press is a fresh one.
    void StartPlay() {
        Frames(2);
        Press();
        Frames(1);
        Release();
        Frames(1);
        ASSERT_TRUE(Game().gameStarted);
    }

    // Holds the finger down, lifting and pressing again whenever a finished
    // tile wants a new press, until the level ends (at most `limit` frames).
    void PlayHolding(long long limit = 60 * 60) {
        bool down = false;
        for (long long f = 0; f < limit && !Ended(); ++f) {
            if (down && !Game().pressed) {
                Release();
                down = false;
            } else if (!down) {
                Press();
                down = true;
            }
            Frames(1);
        }
    }

    // A button of the end screens by its name in the UI tree.
    static UIButton* Button(const char* name) {
        if (!UIController::instance) return nullptr;
        Node* n = UIController::instance->node().parent()->Find(name);
        return n ? n->GetComponent<UIButton>() : nullptr;
    }
    // Waits until the button is shown and ready (at most `limit` frames),
    // then taps it at its centre: down in one frame, up in the next.
    bool TapButton(const char* name, long long limit = 60 * 20) {
        auto ready = [name] {
            UIButton* b = Button(name);
            return b && b->node().activeInHierarchy() && b->IsInteractable() && b->node().localScale.x > 0.95f;
        };
        if (!ready()) RunUntil(ready, limit);
        if (!ready()) return false;
        const Rect2 r = Button(name)->node().GetComponent<UIRect>()->WorldRect();
        const Vec2 at = Canvas::CanvasToScreen((r.min + r.max) * 0.5f);
        engine->input().Queue({PointerEvent::Kind::Down, at, 0});
        Frames(1);
        engine->input().Queue({PointerEvent::Kind::Up, at, 0});
        Frames(1);
        return true;
    }

    std::vector<GameEvent> Of(GameEvent::Kind kind) const {
        std::vector<GameEvent> out;
        for (const GameEvent& e : events)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    bool Ended() const { return !Of(GameEvent::Kind::LevelEnd).empty(); }
};

// Fixture courses. Objects are 0.75 apart along z, the basket first.
namespace Fixtures {
// Two tiles, no hazard: basket, spring, basket, spring, finish.
inline const char* kTwoTiles = R"({
  "objects": [
    {"template": "Basket", "position": [0, 0, 0], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 0.75], "springType": "StaticHorizontal", "line": 2},
    {"template": "Basket", "position": [0, 0, 1.5], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 2.25], "springType": "StaticHorizontal", "line": 2},
    {"template": "Finish", "position": [0, 0, 3.1]}
  ]
})";
// Three tiles whose first leg is shut by gates that never open: every ball
// is destroyed there.
inline const char* kShutFirstLeg = R"({
  "objects": [
    {"template": "Basket", "position": [0, 0, 0], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 0.75], "springType": "StaticHorizontal", "line": 2},
    {"template": "Basket", "position": [0, 0, 1.5], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 2.25], "springType": "StaticHorizontal", "line": 2},
    {"template": "Basket", "position": [0, 0, 3.0], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 3.75], "springType": "StaticHorizontal", "line": 2},
    {"template": "Finish", "position": [0, 0, 4.6]}
  ],
  "obstacles": [
    {"template": "Gates", "position": [0, 0.05, 0.4], "speed": 0}
  ]
})";
// Two tiles whose last leg (spring to finish) is shut.
inline const char* kShutLastLeg = R"({
  "objects": [
    {"template": "Basket", "position": [0, 0, 0], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 0.75], "springType": "StaticHorizontal", "line": 2},
    {"template": "Basket", "position": [0, 0, 1.5], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 2.25], "springType": "StaticHorizontal", "line": 2},
    {"template": "Finish", "position": [0, 0, 3.1]}
  ],
  "obstacles": [
    {"template": "Gates", "position": [0, 0.05, 2.7], "speed": 0}
  ]
})";
}  // namespace Fixtures
