/*
 * Counts each sound request and forwards it to the game's sounds, through an instance pointer that
 * the first awake manager claims and gives up on destruction.
 */
#include "ui/UIButtonManager.h"

#include <climits>

#include "core/settings/GameSounds.h"

void UIButtonManager::Awake() {
    if (!instance) instance = this;
}

void UIButtonManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIButtonManager::PlaySound(UIButtonSoundType type) {
    const size_t i = size_t(type);
    if (i >= requests_.size()) return;
    if (requests_[i] < INT_MAX) ++requests_[i];
    lastRequested = type;
    // In the enum's order; None's entry only fills index 0.
    static constexpr SoundId kSounds[] = {SoundId::Count, SoundId::ButtonNormal, SoundId::ButtonBuySpend,
                                          SoundId::ButtonPlay};
    if (type != UIButtonSoundType::None) GameSounds::Play(kSounds[i]);
}
