/*
 * Owns one thread's engine state and runs each frame in a fixed order: clock and input, services
 * and UI, the scene's starts, updates and routines, tweens and physics, then destroys, preferences
 * and rendering. A thread-local pointer makes the engine reachable while it lives, and CreateNode
 * and Instantiate use it to find the active scene.
 */
#include "platform/scene/Engine.h"

#include <atomic>
#include <cassert>
#include <chrono>
#include <random>

#include "platform/scene/Node.h"

namespace {
// Each thread runs at most one engine; engines on different threads share
// nothing mutable.
thread_local Engine* g_current = nullptr;

uint64_t ClockSeed() {
    auto now = uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The random bits land in the upper half, where the clock changes slowest.
    return now ^ (uint64_t(std::random_device{}()) << 32);
}
}  // namespace

Engine::Engine(EngineConfig config)
    : prefs_(std::move(config.prefsStorage)),
      seed_(config.seed ? *config.seed : ClockSeed()),
      screen_(config.screen),
      scenes_(*this) {
    assert(!g_current && "only one engine at a time on a thread");
    g_current = this;
    random_.Seed(seed_);
}

Engine::~Engine() {
    // Goes first, while systems, services and Current() are still there for whatever runs as the
    // scene unloads.
    scenes_.UnloadActive();
    // Every front end ends here (window closed, sim done): the last changes
    // get one more try even if a failed write has the store pausing.
    prefs_.FinalFlush();
    for (auto& s : systems_) s.reset();
    // After the systems, which may still call them on their way out.
    for (size_t i = services_.size(); i-- > 0;) services_[i].reset();
    // Cleared after the resets above, so systems and services can still reach Current() as they
    // are destroyed.
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

Scene& Engine::scene() {
    assert(scenes_.ActiveScene() && "no scene is loaded");
    return *scenes_.ActiveScene();
}

EngineSystem& Engine::InstallSystem(SystemSlot slot, std::unique_ptr<EngineSystem> system) {
    // Destroys whatever held the slot before, so references to the old system end here.
    systems_[size_t(slot)] = std::move(system);
    return *systems_[size_t(slot)];
}

size_t NextEngineServiceId() {
    static std::atomic<size_t> next{0};
    return next++;
}

EngineServiceBase& Engine::InstallService(size_t id, std::unique_ptr<EngineServiceBase> service) {
    // Ids are shared across threads but each engine grows its own table: id 5 in an empty one
    // makes six slots, and the unused ones stay null.
    if (id >= services_.size()) services_.resize(id + 1);
    services_[id] = std::move(service);
    return *services_[id];
}

void Engine::NotifyNodeDestroyed(Node& node) {
    for (auto& s : systems_)
        if (s) s->OnNodeDestroyed(node);
}

void Engine::NotifySceneUnloaded() {
    for (auto& s : systems_)
        if (s) s->OnSceneUnloaded();
}

void Engine::Frame(double realDeltaSeconds) {
    inFrame_ = true;
    clock_.Advance(realDeltaSeconds);
    input_.BeginFrame();
    scenes_.BeginFrame();
    // Read after Advance, so the systems step by this frame's delta as the clock reports it, not
    // by the raw argument.
    const float dt = clock_.deltaTime();
    if (auto& services = systems_[size_t(SystemSlot::Services)]) services->Step(dt);
    if (auto& ui = systems_[size_t(SystemSlot::Ui)]) ui->Step(dt);
    if (Scene* s = scenes_.ActiveScene()) {
        s->RunStarts();
        s->RunUpdates();
        s->RunRoutines();
    }
    if (auto& tweens = systems_[size_t(SystemSlot::Tweens)]) tweens->Step(dt);
    if (auto& physics = systems_[size_t(SystemSlot::Physics)]) physics->Step(dt);
    // Comes after updates, tweens and physics, so this pass removes no node while they run, and
    // before onRender, so removed nodes are not drawn.
    if (Scene* s = scenes_.ActiveScene()) s->ProcessDestroys();
    scenes_.EndFrame();
    prefs_.Flush();
    if (onRender) onRender();
    inFrame_ = false;
}

Node& CreateNode(std::string name, Node* parent) { return Engine::Current().scene().CreateNode(std::move(name), parent); }
Node& Instantiate(const Template& t, Node* parent) { return Engine::Current().scene().Instantiate(t, parent); }
Node& Instantiate(const Template& t, Vec3 position, Quat rotation, Node* parent) {
    return Engine::Current().scene().Instantiate(t, position, rotation, parent);
}
// Goes through the node's own scene, not the active one; null is ignored.
void Destroy(Node* node, float delaySeconds) {
    if (node) node->scene().Destroy(node, delaySeconds);
}
void Destroy(Component* component) {
    if (component) component->scene().Destroy(component);
}
