#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "platform/audio/AudioClip.h"

// Play requests on their way from the game's thread to the audio thread: a
// fixed ring with one writer and one reader, without locks or allocation.
// A request that finds the ring full is dropped (the audio thread has
// stalled; a late effect is worse than a missing one).
class PlayQueue {
public:
    struct Request {
        ClipId clip;
        float gain;
        float pitch;
    };
    static constexpr uint32_t kCapacity = 64;  // a power of two

    // Writer side. False when full.
    bool Push(const Request& r) {
        const uint32_t head = head_.load(std::memory_order_relaxed);
        if (head - tail_.load(std::memory_order_acquire) >= kCapacity) return false;
        ring_[head % kCapacity] = r;
        head_.store(head + 1, std::memory_order_release);
        return true;
    }
    // Reader side. False when empty.
    bool Pop(Request& r) {
        const uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return false;
        r = ring_[tail % kCapacity];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<Request, kCapacity> ring_{};
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
};
