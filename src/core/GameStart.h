#pragma once
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

class UIImage;
class UIText;

// The splash screen's start-up: waits for the ads-and-analytics kit (at
// most `kitTimeout` seconds, then goes on without it and reports so), holds
// the logo, fades it out, shows the progress bar at 0.6 and loads the game
// scene. The bar never shows more than 0.6: the game scene replaces it.
class GameStart : public Component {
public:
    // Authored.
    UIImage* splashScreenLogo = nullptr;
    UIText* splashScreenTitle = nullptr;  // the name under the logo; fades with it (may be absent)
    UIImage* progressBar = nullptr;       // a fillable bar

    // Real seconds to wait for the kit. A kit that never starts (no network,
    // a blocked script) must not keep the player on the splash for ever.
    float kitTimeout = 5;
    bool kitTimedOut = false;  // the splash went on without the kit

    static constexpr float kLogoSeconds = 2;
    static constexpr float kFadeSeconds = 1;
    static constexpr float kAfterFadeSeconds = 0.5f;
    static constexpr float kProgressShown = 0.6f;
    static constexpr float kAfterProgressSeconds = 0.5f;
    // The analytics event of a splash that stopped waiting for the kit.
    static constexpr const char* kKitTimeoutEvent = "kit_timeout";

    // Starts the routine as soon as the splash is created.
    void Awake() override;

private:
    Routine StartUp();
};
