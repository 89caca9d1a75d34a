#pragma once
#include <array>
#include <cstdint>

#include "platform/scene/Component.h"

// The scene's one place where a button asks for its sound: each type but
// None plays its own effect through GameSounds, and every request is counted.
class UIButtonManager : public Component {
public:
    enum class UIButtonSoundType : uint8_t { None = 0, Normal = 1, BuySpend = 2, PlayButton = 3 };

    // The first manager created; a later one leaves it unchanged.
    static inline thread_local UIButtonManager* instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void PlaySound(UIButtonSoundType type);

    // Requests seen so far, per sound type, and the latest one.
    int RequestCount(UIButtonSoundType type) const { return requests_[size_t(type)]; }
    UIButtonSoundType lastRequested = UIButtonSoundType::None;

private:
    std::array<int, 4> requests_{};
};
