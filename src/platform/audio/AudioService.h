#pragma once
#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"

// Where sound effects go: the desktop and the browser play them through
// OpenAL; the headless service records them. A backend is made with the
// clip bank it plays and keeps it for its life.
class AudioService {
public:
    virtual ~AudioService() = default;

    // Plays a clip of the bank once, at a gain (1 as synthesised) and a pitch
    // (1 as synthesised, 2 an octave up, and twice as fast). Never blocks;
    // while muted the request is dropped.
    virtual void Play(ClipId clip, float gain = 1, float pitch = 1) = 0;

    // The one switch for every sound: muting also silences the ones playing,
    // within a few milliseconds.
    virtual void SetMuted(bool muted) { muted_ = muted; }
    bool IsMuted() const { return muted_; }

    // The service the game uses; it outlives scene loads. A headless service
    // is made on first use when none was installed.
    static AudioService& Instance();
    static AudioService& Install(std::unique_ptr<AudioService> service);
    template <class T, class... Args>
    static T& Install(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Install(std::move(owned));
        return ref;
    }

private:
    bool muted_ = false;
};
