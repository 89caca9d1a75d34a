#pragma once
#include "platform/services/HapticsService.h"

// Haptics in the browser: the page's vibration call (navigator.vibrate),
// where the device has one. Phones without a vibrator, desktops and
// browsers without the call stay silent. The browser only vibrates after
// the player has touched the page, so nothing is asked of it before. How
// often impacts come is the game's matter (it spaces its light impacts).
//
// window.fruitarc.vibrations counts the pulses handed to the browser.
class WebHaptics : public HapticsService {
public:
    void Impact(ImpactType type) override;
    void Notification(NotificationType type) override;

    // Pulse lengths in milliseconds: short, since they come with every shot.
    static constexpr int kLightMs = 10;
    static constexpr int kMediumMs = 20;
    static constexpr int kHeavyMs = 35;

private:
    // Up to five on/off lengths; trailing zeros end the pattern.
    void Vibrate(int on, int off = 0, int on2 = 0, int off2 = 0, int on3 = 0);
    long long pulses_ = 0;
};
