/*
 * Runs the desktop pump as a thread that calls Pump, sleeps 3 ms and repeats until its stop flag
 * is set. QuietStderr swaps the process's stderr descriptor, which also silences C libraries.
 */
#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/audio/openal/OpenAlPump.h"

// The audio thread refills whatever the source has played; with four 10 ms
// blocks it has 30 ms of slack.

void OpenAlAudio::StartPump() {
    pumper_ = std::make_unique<Pumper>();
    Pumper* p = pumper_.get();
    p->thread = std::thread([this, p] {
        while (!p->stop.load(std::memory_order_acquire)) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
    });
}

void OpenAlAudio::StopPump() {
    if (!pumper_) return;
    pumper_->stop.store(true, std::memory_order_release);
    // Joining comes before the reset because the thread still reads the flag inside pumper_.
    if (pumper_->thread.joinable()) pumper_->thread.join();
    pumper_.reset();
}

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null < 0) return;
    saved_ = dup(STDERR_FILENO);
    // If dup failed, stderr is left untouched and the destructor has nothing to restore.
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}
#endif
