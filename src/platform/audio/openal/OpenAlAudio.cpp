/*
 * Connects the game's thread to an OpenAL source that plays a rotating set of blocks. Play and
 * SetMuted only leave requests in a lock-free queue and an atomic flag; FillBlock picks them up,
 * runs the mixer and uploads the result. Opening fills and queues every block before the pump
 * starts, and from then on the pump alone touches the mixer and the source until the destructor
 * stops it.
 */
#include "platform/audio/openal/OpenAlAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/audio/openal/DeviceAudio.h"
#include "platform/audio/openal/OpenAlPump.h"

namespace {
void Report(const std::string& why) { std::fprintf(stderr, "fruitarc: no sound: %s; playing silently\n", why.c_str()); }
}  // namespace

std::unique_ptr<AudioService> OpenDeviceAudio(ClipBank bank) { return OpenAlAudio::Open(std::move(bank)); }

std::unique_ptr<OpenAlAudio> OpenAlAudio::Open(ClipBank bank, const char* deviceName) {
    std::unique_ptr<OpenAlAudio> audio(new OpenAlAudio(std::move(bank)));
    // Without a device the object is still returned, but no pump runs and Play drops its requests.
    if (audio->OpenDevice(deviceName)) audio->StartPump();
    return audio;
}

// mixer_ is initialised from bank_ and keeps a pointer to it, so bank_ must stay declared before
// it.
OpenAlAudio::OpenAlAudio(ClipBank bank) : bank_(std::move(bank)) {}

bool OpenAlAudio::OpenDevice(const char* deviceName) {
    ALCdevice* device = nullptr;
    {
        // A missing device makes the audio libraries below OpenAL print a
        // page of errors; one line of ours says it better.
        QuietStderr quiet;
        device = alcOpenDevice(deviceName);
    }
    if (!device) {
        Report(deviceName ? std::string("cannot open the audio device \"") + deviceName + "\""
                          : std::string("cannot open the default audio device"));
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Report("cannot start OpenAL on the audio device");
        return false;
    }
    // Clears any earlier error, so the check below speaks only for these two calls.
    alGetError();
    alGenSources(1, &source_);
    alGenBuffers(kBlocks, buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
        Report("OpenAL has no source or buffers to give");
        return false;
    }
    // Set only once nothing can fail any more: a non-null device_ tells the destructor that
    // everything exists.
    device_ = device;
    context_ = context;
    alSourcef(source_, AL_GAIN, 1.0f);
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    for (unsigned b : buffers_) FillBlock(b);
    alSourceQueueBuffers(source_, kBlocks, buffers_.data());
    alSourcePlay(source_);
    return true;
}

OpenAlAudio::~OpenAlAudio() {
    if (!device_) return;
    // The pump uses the source and buffers, so it must end before they are deleted.
    StopPump();
    alSourceStop(source_);
    // Detaches the queued buffers; OpenAL refuses to delete a buffer still attached to a source.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    alDeleteBuffers(kBlocks, buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void OpenAlAudio::Play(ClipId clip, float gain, float pitch) {
    if (!device_ || IsMuted()) return;
    queue_.Push({clip, gain, pitch});
}

void OpenAlAudio::SetMuted(bool muted) {
    // The base class answers IsMuted for the caller, while the atomic carries the switch to the
    // pump.
    AudioService::SetMuted(muted);
    mutedRequest_.store(muted, std::memory_order_release);
}

void OpenAlAudio::FillBlock(unsigned buffer) {
    mixer_.SetMuted(mutedRequest_.load(std::memory_order_acquire));
    PlayQueue::Request r;
    while (queue_.Pop(r)) mixer_.Start(r.clip, r.gain, r.pitch);
    mixer_.Render(mix_.data(), kBlockFrames);
    // The mixer's limit of [-1, 1] keeps this within -32767 to 32767, so the cast to short cannot
    // overflow.
    for (int i = 0; i < kBlockFrames; ++i) pcm_[size_t(i)] = short(std::lround(mix_[size_t(i)] * 32767.0f));
    alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), ALsizei(sizeof(pcm_)), kAudioSampleRate);
}

void OpenAlAudio::Pump() {
    ALint done = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &done);
    // Blocks come back oldest first and rejoin at the end, so the stream stays in order.
    for (; done > 0; --done) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        FillBlock(buffer);
        alSourceQueueBuffers(source_, 1, &buffer);
    }
    // A stall that let every block run out stops the source; start it again.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source_);
}
