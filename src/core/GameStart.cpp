/*
 * Runs the splash as one coroutine, started from Awake, that waits step by step and ends by
 * requesting the game scene.
 */
#include "core/GameStart.h"

#include "core/GameScene.h"
#include "core/settings/KitWrapper.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdsKit.h"
#include "platform/time/Time.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiTweens.h"

void GameStart::Awake() { StartRoutine(StartUp()); }

Routine GameStart::StartUp() {
    // Real time: a slow first frame must not stretch the time-out.
    const float waitFrom = Time::realtimeSinceStartup();
    co_await WaitUntil{[this, waitFrom] {
        return AdsKit::Current().IsInitialized() || Time::realtimeSinceStartup() - waitFrom >= kitTimeout;
    }};
    // The wait can end for either reason, so the kit is asked again; only one that is still not
    // ready is reported as timed out.
    if (!AdsKit::Current().IsInitialized()) {
        kitTimedOut = true;
        KitWrapper::TrackEvent(kKitTimeoutEvent);
    }

    co_await WaitSeconds{kLogoSeconds};
    if (splashScreenLogo) UiTweens::Fade(*splashScreenLogo, 0, kFadeSeconds);
    if (splashScreenTitle) UiTweens::Fade(*splashScreenTitle, 0, kFadeSeconds);
    // Counted from the start of the fade, which isn't awaited: the bar is set halfway through the
    // 1-second fade, and the scene is requested about when the fade ends.
    co_await WaitSeconds{kAfterFadeSeconds};

    if (progressBar) progressBar->fillAmount = kProgressShown;
    co_await WaitSeconds{kAfterProgressSeconds};

    Engine::Current().scenes().LoadSceneAsync(kGameSceneIndex);
}
