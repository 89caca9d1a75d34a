#pragma once
#include <cstddef>
#include <functional>

// Callbacks that the services (advertisement closes, rewards) hand back to
// the game. They never run inside the service call that queued them: they
// run on the main thread at the start of the current engine's next frame,
// before the UI and the per-frame hooks, as a platform SDK's messages would.
//
// The queue is the engine's. Callbacks still waiting when the scene unloads
// are dropped, because they usually point into that scene's components; so
// are those of an engine that shuts down.
class ServiceCallbacks {
public:
    static void Post(std::function<void()> callback);
    static size_t PendingCount();
};
