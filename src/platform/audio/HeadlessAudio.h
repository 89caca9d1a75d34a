#pragma once
#include <vector>

#include "platform/audio/AudioService.h"
#include "platform/services/CallLog.h"

// Sound without a device: every request is recorded with the engine frame
// and time it came in, and whether it would have been heard (the switch was
// on), so tests can assert what was played and when. RenderRecord turns the
// record back into the sound a device would have played.
class HeadlessAudio : public AudioService {
public:
    struct Call {
        ClipId clip;
        float gain;
        float pitch;
        bool played;       // false when muted
        long long frame;   // engine frame of the request, -1 without an engine
        double seconds;    // the engine's real time since start-up, 0 without one
    };

    // The log keeps at least this many of the latest requests (at most twice).
    static constexpr size_t kLogLimit = 1024;

    void Play(ClipId clip, float gain = 1, float pitch = 1) override;

    // The latest requests, oldest first.
    const std::vector<Call>& calls() const { return log_.calls(); }
    // Every request since creation or ClearCalls, including those trimmed off.
    long long recorded() const { return log_.recorded(); }
    void ClearCalls() { log_.Clear(); }
    // How many of the latest requests of a clip were heard.
    int PlayedCount(ClipId clip) const;

private:
    CallLog<Call, kLogLimit> log_;
};

// The mono mix of the heard requests, each started at its recorded time on
// the first of the device's blocks of `blockFrames` that begins after it (as
// a device fed once a block would play it), through the same mixer the
// devices use, with `tailSeconds` of sound after the last request.
std::vector<float> RenderRecord(const std::vector<HeadlessAudio::Call>& calls, const ClipBank& bank,
                                double tailSeconds = 1.5, int blockFrames = 441);
