#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/Pcg32.h"
#include "platform/input/InputState.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/EngineServiceBase.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/screen/Screen.h"
#include "platform/time/Clock.h"

struct EngineConfig {
    // Seeds the engine's generator; without one it is seeded from the clock.
    std::optional<uint64_t> seed;
    std::unique_ptr<PrefsStorage> prefsStorage;  // memory when absent
    ScreenInfo screen;
};

// The running engine: clock, input, preferences, random generator, scenes,
// systems and services, and the frame that drives them all. One engine
// exists at a time on a thread and is reachable there through
// Engine::Current() (which the static facades and every service's Current()
// use); engines on other threads are independent of it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // One frame; realDeltaSeconds is the wall time since the previous frame.
    void Frame(double realDeltaSeconds);
    // Called at the end of every frame, after destruction (drawing).
    std::function<void()> onRender;

    Clock& clock() { return clock_; }
    InputState& input() { return input_; }
    PrefsStore& prefs() { return prefs_; }
    Pcg32& random() { return random_; }
    ScreenInfo& screen() { return screen_; }
    SceneManager& scenes() { return scenes_; }
    Scene& scene();  // the active scene; asserts there is one
    uint64_t seed() const { return seed_; }
    // True while the engine is inside Frame(): objects created now wait for
    // the next frame's Start stage.
    bool inFrame() const { return inFrame_; }

    EngineSystem* System(SystemSlot slot) const { return systems_[size_t(slot)].get(); }
    EngineSystem& InstallSystem(SystemSlot slot, std::unique_ptr<EngineSystem> system);
    // The system in a slot, created on first use.
    template <class T>
    T& SystemOf(SystemSlot slot) {
        if (!systems_[size_t(slot)]) InstallSystem(slot, std::make_unique<T>());
        return static_cast<T&>(*systems_[size_t(slot)]);
    }
    // The engine's T (see EngineService.h), made by T::MakeService() on
    // first use. Services go when the engine does, after its systems.
    template <class T>
    T& Service() {
        const size_t id = EngineServiceId<T>();
        if (id < services_.size() && services_[id]) return static_cast<T&>(*services_[id]);
        return static_cast<T&>(InstallService(id, T::MakeService()));
    }
    // Replaces the service with table index `id` (the old one is destroyed).
    EngineServiceBase& InstallService(size_t id, std::unique_ptr<EngineServiceBase> service);

    void NotifyNodeDestroyed(Node& node);
    void NotifySceneUnloaded();

private:
    Clock clock_;
    InputState input_;
    PrefsStore prefs_;
    Pcg32 random_;
    uint64_t seed_;
    ScreenInfo screen_;
    SceneManager scenes_;
    std::array<std::unique_ptr<EngineSystem>, size_t(SystemSlot::Count)> systems_;
    std::vector<std::unique_ptr<EngineServiceBase>> services_;  // by EngineServiceId
    bool inFrame_ = false;
};

// Shorthands for the active scene.
Node& CreateNode(std::string name, Node* parent = nullptr);
Node& Instantiate(const Template& t, Node* parent = nullptr);
Node& Instantiate(const Template& t, Vec3 position, Quat rotation, Node* parent = nullptr);
void Destroy(Node* node, float delaySeconds = 0);
void Destroy(Component* component);
