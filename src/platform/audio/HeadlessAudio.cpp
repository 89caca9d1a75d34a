/*
 * Logs sound requests in place of playing them, and can later mix such a log into samples.
 * RenderRecord measures times from the first call and feeds the mixer block by block, starting due
 * requests before each block is rendered.
 */
#include "platform/audio/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/scene/Engine.h"

void HeadlessAudio::Play(ClipId clip, float gain, float pitch) {
    const bool engine = Engine::HasCurrent();
    log_.Add({clip, gain, pitch, !IsMuted(), engine ? Engine::Current().clock().frameCount() : -1,
              engine ? Engine::Current().clock().realtimeSinceStartup() : 0.0});
}

int HeadlessAudio::PlayedCount(ClipId clip) const {
    int n = 0;
    for (const Call& c : calls()) n += c.played && c.clip == clip;
    return n;
}

std::vector<float> RenderRecord(const std::vector<HeadlessAudio::Call>& calls, const ClipBank& bank,
                                double tailSeconds, int blockFrames) {
    // A block of zero frames would never advance the render loop.
    blockFrames = std::max(blockFrames, 1);
    const double start = calls.empty() ? 0 : calls.front().seconds;
    double last = start;
    for (const HeadlessAudio::Call& c : calls) last = std::max(last, c.seconds);
    // A record is minutes at most; a corrupt time must not ask for hours.
    const double seconds = std::min(last - start + std::max(tailSeconds, 0.0), 600.0);
    std::vector<float> out(size_t(seconds * kAudioSampleRate), 0.0f);

    Mixer mixer(bank);
    size_t next = 0;
    for (size_t at = 0; at < out.size(); at += size_t(blockFrames)) {
        const double blockTime = double(at) / kAudioSampleRate;
        // Requests are taken in list order, and muted ones are passed over. With 441-frame blocks
        // (10 ms), a request 12 ms after the first starts with the block at 20 ms.
        for (; next < calls.size() && calls[next].seconds - start <= blockTime; ++next)
            if (calls[next].played) mixer.Start(calls[next].clip, calls[next].gain, calls[next].pitch);
        const int frames = int(std::min(out.size() - at, size_t(blockFrames)));
        mixer.Render(out.data() + at, frames);
    }
    return out;
}
