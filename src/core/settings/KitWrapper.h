#pragma once
#include <string>

#include "platform/services/AdsKit.h"

// The game's door to the ads-and-analytics kit: each operation forwards one
// call with the same arguments and returns the kit's result, nothing more.
class KitWrapper {
public:
    static void ShowBanner();
    static void ShowInterstitial(const std::string& place, AdsKit::CloseCallback onCloseCallback = {});
    static void ShowRewarded(const std::string& place, AdsKit::RewardedCallback onCloseCallback);
    static bool ShowRateApp();
    static void TrackLevelStarted(int level);
    static void TrackLevelCompleted(int level, int score);
    static void TrackLevelFailed(int level, int score);
    // A report of the game's own beyond the level reports ("kit_timeout").
    static void TrackEvent(const std::string& event);
};
