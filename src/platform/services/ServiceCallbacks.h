#pragma once
#include <cstddef>
#include <functional>

// Callbacks that the services (advertisement closes, rewards) hand back to
// the game. They never run inside the service call that queued them: they
// run on the main thread at the start of the next frame, before the UI and
// the per-frame hooks, as a platform SDK's messages would.
//
// Callbacks still waiting when the scene unloads are dropped, because they
// usually point into that scene's components; so are those of an engine
// that shuts down.
class ServiceCallbacks {
public:
    static void Post(std::function<void()> callback);
    static size_t PendingCount();
    // Runs the callbacks queued before this call (the engine does this every
    // frame; tests without an engine may call it themselves).
    static void RunPending();
    static void DropPending();
};
