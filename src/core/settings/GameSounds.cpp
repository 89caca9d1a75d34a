#include "core/settings/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "core/settings/PrefKeys.h"
#include "platform/audio/AudioService.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/Engine.h"

namespace {
// The sounds of a shot stream come many at a time (a shot, a landing and a
// "+1" per ball, up to 25 balls a second), so they play quieter than the
// one-off sounds to leave the mix headroom.
float GainOf(SoundId id) {
    switch (id) {
        case SoundId::Shot:
        case SoundId::BasketLanding:
        case SoundId::FinishPlusOne: return 0.6f;
        default: return 1.0f;
    }
}
}  // namespace

void GameSounds::Play(SoundId id, float pitch) {
    if (id >= SoundId::Count) return;
    AudioService& audio = AudioService::Instance();
    // The preference is the switch; the service follows it.
    const bool muted = IsMuted();
    if (audio.IsMuted() != muted) audio.SetMuted(muted);
    audio.Play(ClipId(id), GainOf(id), pitch);
}

void GameSounds::SetMuted(bool muted) {
    if (Engine::HasCurrent()) Prefs::SetInt(PrefKeys::kSoundMuted, muted ? 1 : 0);
    AudioService::Instance().SetMuted(muted);
}

bool GameSounds::IsMuted() {
    if (!Engine::HasCurrent()) return false;
    // Asked before every sound: the switch is looked up again only once the
    // preferences have changed.
    struct Read {
        const PrefsStore* store = nullptr;
        uint64_t revision = 0;
        bool muted = false;
    };
    thread_local Read last;
    const PrefsStore& prefs = Engine::Current().prefs();
    if (&prefs != last.store || prefs.Revision() != last.revision)
        last = {&prefs, prefs.Revision(), prefs.GetInt(PrefKeys::kSoundMuted, 0) == 1};
    return last.muted;
}

float GameSounds::ShotPitch(float shootInterval) {
    if (std::isnan(shootInterval)) return 1;
    const float semitones = std::clamp((0.1f - shootInterval) / 0.03f * 1.5f, 0.0f, 3.0f);
    return std::pow(2.0f, semitones / 12.0f);
}

float GameSounds::CountUpPitch(int step) { return std::pow(2.0f, float(std::clamp(step, 0, 12)) / 12.0f); }
