/*
 * Passes each ad, rating and tracking request on to the kit. AdsKit::Current() is asked anew on
 * every call and nothing is cached here, so a request goes to whichever kit is current at that
 * moment.
 */
#include "core/settings/KitWrapper.h"

#include <utility>

void KitWrapper::ShowBanner() { AdsKit::Current().ShowBanner(); }

void KitWrapper::ShowInterstitial(const std::string& place, AdsKit::CloseCallback onCloseCallback) {
    // The callback was taken by value, so it can be moved on to the kit.
    AdsKit::Current().ShowInterstitial(place, std::move(onCloseCallback));
}

void KitWrapper::ShowRewarded(const std::string& place, AdsKit::RewardedCallback onCloseCallback) {
    AdsKit::Current().ShowRewarded(place, std::move(onCloseCallback));
}

bool KitWrapper::ShowRateApp() { return AdsKit::Current().ShowRateApp(); }

void KitWrapper::TrackLevelStarted(int level) { AdsKit::Current().TrackLevelStarted(level); }

void KitWrapper::TrackLevelCompleted(int level, int score) { AdsKit::Current().TrackLevelCompleted(level, score); }

void KitWrapper::TrackLevelFailed(int level, int score) { AdsKit::Current().TrackLevelFailed(level, score); }

void KitWrapper::TrackEvent(const std::string& event) { AdsKit::Current().TrackEvent(event); }
