#include "core/settings/KitWrapper.h"

#include <utility>

void KitWrapper::ShowBanner() { AdsKit::Instance().ShowBanner(); }

void KitWrapper::ShowInterstitial(const std::string& place, AdsKit::CloseCallback onCloseCallback) {
    AdsKit::Instance().ShowInterstitial(place, std::move(onCloseCallback));
}

void KitWrapper::ShowRewarded(const std::string& place, AdsKit::RewardedCallback onCloseCallback) {
    AdsKit::Instance().ShowRewarded(place, std::move(onCloseCallback));
}

bool KitWrapper::ShowRateApp() { return AdsKit::Instance().ShowRateApp(); }

void KitWrapper::TrackLevelStarted(int level) { AdsKit::Instance().TrackLevelStarted(level); }

void KitWrapper::TrackLevelCompleted(int level, int score) { AdsKit::Instance().TrackLevelCompleted(level, score); }

void KitWrapper::TrackLevelFailed(int level, int score) { AdsKit::Instance().TrackLevelFailed(level, score); }

void KitWrapper::TrackEvent(const std::string& event) {
    if (eventReport) eventReport(event);
}
