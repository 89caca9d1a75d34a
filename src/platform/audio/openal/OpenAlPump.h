#pragma once
#include <atomic>
#include <thread>

#include "platform/audio/openal/OpenAlAudio.h"

// Keeps an OpenAlAudio's blocks filled: OpenAlPumpDesktop.cpp with an audio
// thread that wakes every few milliseconds, OpenAlPumpWeb.cpp with a page
// timer (and the first-gesture unlock).
struct OpenAlAudio::Pumper {
#ifdef __EMSCRIPTEN__
    long interval = 0;
#else
    std::atomic<bool> stop{false};
    std::thread thread;
#endif
};
// Sends stderr to /dev/null while it lives (desktop; nothing in the browser).
// Only for a call that prints noise of its own, like opening a device, and
// only before any thread of ours is running.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    [[maybe_unused]] int saved_ = -1;  // unused in the browser
};
