#include "platform/services/ServiceCallbacks.h"

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/EngineSystem.h"

namespace {
// The engine's queue, drained once per frame from its Services slot.
class ServiceCallbackPump : public EngineSystem {
public:
    std::vector<std::function<void()>> queue;

    void Step(float) override {
        if (queue.empty()) return;
        // A callback may post another one; that one waits for the next frame.
        std::vector<std::function<void()>> ready;
        ready.swap(queue);
        for (auto& callback : ready) callback();
    }
    void OnSceneUnloaded() override { queue.clear(); }
};

ServiceCallbackPump& Pump() { return Engine::Current().SystemOf<ServiceCallbackPump>(SystemSlot::Services); }
}  // namespace

void ServiceCallbacks::Post(std::function<void()> callback) {
    if (callback) Pump().queue.push_back(std::move(callback));
}

size_t ServiceCallbacks::PendingCount() { return Pump().queue.size(); }
