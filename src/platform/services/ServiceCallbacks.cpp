#include "platform/services/ServiceCallbacks.h"

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/EngineSystem.h"

namespace {
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

// Drains the queue once per frame from the engine's Services slot.
class ServiceCallbackPump : public EngineSystem {
public:
    ~ServiceCallbackPump() override { ServiceCallbacks::DropPending(); }
    void Step(float) override { ServiceCallbacks::RunPending(); }
    void OnSceneUnloaded() override { ServiceCallbacks::DropPending(); }
};
}  // namespace

void ServiceCallbacks::Post(std::function<void()> callback) {
    if (!callback) return;
    Queue().push_back(std::move(callback));
    if (Engine::HasCurrent()) Engine::Current().SystemOf<ServiceCallbackPump>(SystemSlot::Services);
}

size_t ServiceCallbacks::PendingCount() { return Queue().size(); }

void ServiceCallbacks::RunPending() {
    if (Queue().empty()) return;
    // A callback may post another one; that one waits for the next frame.
    std::vector<std::function<void()>> ready;
    ready.swap(Queue());
    for (auto& callback : ready) callback();
}

void ServiceCallbacks::DropPending() { Queue().clear(); }
