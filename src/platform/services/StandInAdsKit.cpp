/*
 * Answers advertisement requests without a network. A request is either answered straight away
 * through ServiceCallbacks or opens the single card, and then its callback is held until Close.
 * The overlay drives an open card: it calls Tick each frame and Close from its buttons. card_.kind
 * is the gate for all of this, since a request made while it is not None never opens a second
 * card.
 */
#include "platform/services/StandInAdsKit.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/scene/Engine.h"
#include "platform/services/ServiceCallbacks.h"
#include "platform/services/StandInAdsOverlay.h"

bool ParseAdsMode(const std::string& name, AdsMode& out) {
    if (name == "off") out = AdsMode::Off;
    else if (name == "house") out = AdsMode::House;
    else if (name == "preview") out = AdsMode::Preview;
    else return false;
    return true;
}

const char* AdsModeName(AdsMode mode) {
    switch (mode) {
        case AdsMode::Off: return "off";
        case AdsMode::House: return "house";
        case AdsMode::Preview: return "preview";
    }
    return "?";
}

StandInAdsKit::StandInAdsKit(StandInAdsKitOptions options) : mode_(options.mode) {
    // Taken before the early return, so a kit without a configuration file also gets a revision of
    // its own.
    remote_.revision = RemoteValues::NextRevision();
    if (options.remoteConfigPath.empty()) return;
    std::string error;
    if (LoadRemoteValuesFile(options.remoteConfigPath, remote_, error) == RemoteFileStatus::Damaged)
        std::cerr << options.remoteConfigPath << ": " << error << "; using the built-in remote defaults\n";
}

void StandInAdsKit::ShowBanner() {
    // Nothing in the kit turns this off again, so the strip returns in each scene built later.
    if (mode_ == AdsMode::Preview) bannerShown_ = true;
}

void StandInAdsKit::ShowInterstitial(const std::string& place, CloseCallback onClose) {
    // Read again on each request, so the caps follow the current remote record while their
    // counters carry on.
    caps_.Configure(remote_);
    // Ask must stay last in the test below: it counts the restart and may mark an interstitial as
    // shown, which must not happen when the mode or an open card already rules one out.
    const double played = Engine::Current().clock().realtimeSinceStartup();
    // No fill: the game goes on as after a closed advertisement.
    if (mode_ != AdsMode::Preview || card_.kind != CardKind::None || !caps_.Ask(played)) {
        ServiceCallbacks::Post(std::move(onClose));
        return;
    }
    Open(CardKind::Interstitial, place, kInterstitialCloseSeconds);
    onInterstitialClose_ = std::move(onClose);
}

void StandInAdsKit::ShowRewarded(const std::string& place, RewardedCallback onClose) {
    // Off earns at once; a second request while a card is up earns nothing.
    if (mode_ == AdsMode::Off || card_.kind != CardKind::None) {
        // The wrapping lambda is never empty, so Post could not notice a missing callback; it has
        // to be tested here.
        if (onClose) ServiceCallbacks::Post([onClose = std::move(onClose), earned = mode_ == AdsMode::Off] {
            onClose(earned);
        });
        return;
    }
    Open(CardKind::Rewarded, place, kRewardedSeconds);
    onRewardedClose_ = std::move(onClose);
}

bool StandInAdsKit::ShowRateApp() {
    Analytics(kRateAppEvent);
    return false;  // recorded, not shown
}

void StandInAdsKit::TrackLevelStarted(int level) { Analytics(kLevelStartedEvent, level); }
void StandInAdsKit::TrackLevelCompleted(int level, int score) { Analytics(kLevelCompletedEvent, level, score); }
void StandInAdsKit::TrackLevelFailed(int level, int score) { Analytics(kLevelFailedEvent, level, score); }
void StandInAdsKit::TrackEvent(const std::string& event) { Analytics(event); }

void StandInAdsKit::OnSceneBuilt(Scene& scene) { StandInAdsOverlay::Build(scene, *this); }

void StandInAdsKit::Open(CardKind kind, const std::string& place, float waitSeconds) {
    card_ = Card{kind, place, 0, waitSeconds};
    // Close compares this count with the current one to tell whether the asking scene is still
    // loaded.
    askedAtLoad_ = Engine::Current().scenes().LoadCount();
}

int StandInAdsKit::SecondsLeft() const {
    // Rounded up so that 0 appears only once the wait is over: 3.2 of 5 seconds shown leaves 1.8,
    // given as 2.
    return WaitOver() ? 0 : int(std::ceil(card_.waitSeconds - card_.shownSeconds));
}

bool StandInAdsKit::CanClose() const {
    return card_.kind == CardKind::Rewarded || (card_.kind == CardKind::Interstitial && WaitOver());
}

// A negative step counts as zero, so the countdown never runs backwards.
void StandInAdsKit::Tick(float realSeconds) {
    if (card_.kind == CardKind::None) return;
    // Saturates at the wait: a card left up for days keeps its count steady.
    card_.shownSeconds = std::min(card_.shownSeconds + std::max(realSeconds, 0.0f), card_.waitSeconds);
}

bool StandInAdsKit::SameSceneAsAsked() const {
    // A load asked for but not yet done still counts as the asking scene: the
    // callback is queued, and the engine drops it with that scene.
    return Engine::Current().scenes().LoadCount() == askedAtLoad_;
}

// Ends the card and queues its answer for the next frame, when the card is already gone and the
// callback may ask for another. A rewarded card skipped after 3 of its 5 seconds answers false,
// one closed after all 5 answers true.
void StandInAdsKit::Close() {
    if (!CanClose()) return;
    const bool sameScene = SameSceneAsAsked();
    if (card_.kind == CardKind::Rewarded) {
        RewardedCallback onClose = std::move(onRewardedClose_);
        // Must be read before card_ is reset: an empty card has shown 0 of 0 seconds and would
        // count as over.
        const bool earned = WaitOver();
        if (onClose && sameScene) ServiceCallbacks::Post([onClose = std::move(onClose), earned] { onClose(earned); });
    } else {
        CloseCallback onClose = std::move(onInterstitialClose_);
        if (sameScene) ServiceCallbacks::Post(std::move(onClose));
    }
    // A moved-from std::function is in an unspecified state, so both are emptied explicitly.
    onRewardedClose_ = nullptr;
    onInterstitialClose_ = nullptr;
    card_ = Card{};
}
