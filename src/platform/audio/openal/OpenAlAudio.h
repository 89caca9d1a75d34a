#pragma once
#include <AL/alc.h>

#include <array>
#include <atomic>
#include <memory>

#include "platform/audio/AudioService.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/PlayQueue.h"

// Sound through OpenAL: on the desktop OpenAL Soft on the system's device,
// in the browser emscripten's OpenAL on Web Audio. Our own mixer makes one
// mono stream that is queued to a single source in small blocks, so what a
// device plays is exactly what the headless service renders.
//
// Blocks are refilled off the game's thread: by an audio thread on the
// desktop, by a page timer in the browser. A browser only lets a page make
// sound after a user gesture, so the audio context is resumed on the first
// pointer, touch or key event (and on any later one that finds it suspended).
//
// Without a device (a server, CI) Open says so once on stderr and the
// service plays silently.
class OpenAlAudio : public AudioService {
public:
    // deviceName null: the system's default device.
    static std::unique_ptr<OpenAlAudio> Open(ClipBank bank, const char* deviceName = nullptr);
    ~OpenAlAudio() override;
    OpenAlAudio(const OpenAlAudio&) = delete;
    OpenAlAudio& operator=(const OpenAlAudio&) = delete;

    void Play(ClipId clip, float gain = 1, float pitch = 1) override;
    void SetMuted(bool muted) override;
    // False when there is no device and every request is dropped.
    bool HasDevice() const { return device_ != nullptr; }

    // Refills every block the source has finished; called by the pump.
    void Pump();

private:
    static constexpr int kBlocks = 4;
#ifdef __EMSCRIPTEN__
    static constexpr int kBlockFrames = 1024;  // page timers are coarse
#else
    static constexpr int kBlockFrames = 441;   // 10 ms
#endif

    explicit OpenAlAudio(ClipBank bank);
    bool OpenDevice(const char* deviceName);
    void FillBlock(unsigned buffer);
    void StartPump();
    void StopPump();

    ClipBank bank_;
    Mixer mixer_{bank_};
    PlayQueue queue_;
    std::atomic<bool> mutedRequest_{false};
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    unsigned source_ = 0;
    std::array<unsigned, kBlocks> buffers_{};
    std::array<float, kBlockFrames> mix_{};
    std::array<short, kBlockFrames> pcm_{};
    struct Pumper;
    std::unique_ptr<Pumper> pumper_;
};
