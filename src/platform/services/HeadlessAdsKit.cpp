/*
 * Plays the part of an advertisement kit by recording each call and answering with preset results.
 * The show and track methods go through Record and fill in the entry it returns; close callbacks
 * are posted to ServiceCallbacks instead of being run here, and reports also go to Analytics.
 * Remote values come from a file or from SetRemoteValues.
 */
#include "platform/services/HeadlessAdsKit.h"

#include <iostream>

#include "platform/scene/Engine.h"
#include "platform/services/ServiceCallbacks.h"

namespace {
const char* KindName(HeadlessAdsKit::Call::Kind kind) {
    using K = HeadlessAdsKit::Call::Kind;
    switch (kind) {
        case K::ShowBanner: return "ShowBanner";
        case K::ShowInterstitial: return "ShowInterstitial";
        case K::ShowRewarded: return "ShowRewarded";
        case K::ShowRateApp: return "ShowRateApp";
        case K::TrackLevelStarted: return "TrackLevelStarted";
        case K::TrackLevelCompleted: return "TrackLevelCompleted";
        case K::TrackLevelFailed: return "TrackLevelFailed";
        case K::TrackEvent: return "TrackEvent";
    }
    // Reached only by a value outside the enumeration. With no default case above, a compiler can
    // warn about a kind that was left out.
    return "?";
}
}  // namespace

std::string HeadlessAdsKit::Call::ToString() const {
    std::string out = KindName(kind);
    // A rewarded call for place "shop" with a callback gives "ShowRewarded(shop, callback)"; a
    // failed level 3 with score 12 gives "TrackLevelFailed(3, 12)".
    switch (kind) {
        case Kind::ShowInterstitial:
        case Kind::ShowRewarded: return out + "(" + place + (withCallback ? ", callback)" : ")");
        case Kind::TrackEvent: return out + "(" + place + ")";
        case Kind::TrackLevelStarted: return out + "(" + std::to_string(level) + ")";
        case Kind::TrackLevelCompleted:
        case Kind::TrackLevelFailed: return out + "(" + std::to_string(level) + ", " + std::to_string(score) + ")";
        default: return out + "()";
    }
}

HeadlessAdsKit::HeadlessAdsKit(HeadlessAdsKitOptions options)
    : initialized_(options.initialized),
      rewardedResult_(options.rewardedResult),
      rateAppResult_(options.rateAppResult) {
    // Set before any file is read, so the kit has a revision even when no path is given.
    remote_.revision = RemoteValues::NextRevision();
    if (!options.remoteConfigPath.empty()) LoadRemoteConfig(options.remoteConfigPath);
}

// The returned reference points into the log, so callers fill in their details at once, before
// another call is recorded.
HeadlessAdsKit::Call& HeadlessAdsKit::Record(Call::Kind kind) {
    Call call{};
    call.kind = kind;
    // A frame of -1 marks a call made while no engine is current.
    call.frame = Engine::HasCurrent() ? Engine::Current().clock().frameCount() : -1;
    return log_.Add(std::move(call));
}

void HeadlessAdsKit::ShowBanner() { Record(Call::Kind::ShowBanner); }

void HeadlessAdsKit::ShowInterstitial(const std::string& place, CloseCallback onClose) {
    Call& call = Record(Call::Kind::ShowInterstitial);
    call.place = place;
    call.withCallback = bool(onClose);
    ServiceCallbacks::Post(std::move(onClose));
}

void HeadlessAdsKit::ShowRewarded(const std::string& place, RewardedCallback onClose) {
    Call& call = Record(Call::Kind::ShowRewarded);
    call.place = place;
    call.withCallback = bool(onClose);
    // An empty onClose must be tested here: wrapped in the lambda it would look callable and throw
    // when run. The result is copied now, so the callback reports the value held at the time of
    // the request.
    if (onClose) ServiceCallbacks::Post([onClose = std::move(onClose), rewarded = rewardedResult_] { onClose(rewarded); });
}

bool HeadlessAdsKit::ShowRateApp() {
    Record(Call::Kind::ShowRateApp);
    Analytics(kRateAppEvent);
    return rateAppResult_;
}

void HeadlessAdsKit::TrackLevelStarted(int level) {
    Record(Call::Kind::TrackLevelStarted).level = level;
    Analytics(kLevelStartedEvent, level);
}

void HeadlessAdsKit::TrackLevelCompleted(int level, int score) {
    Call& call = Record(Call::Kind::TrackLevelCompleted);
    call.level = level;
    call.score = score;
    Analytics(kLevelCompletedEvent, level, score);
}

void HeadlessAdsKit::TrackLevelFailed(int level, int score) {
    Call& call = Record(Call::Kind::TrackLevelFailed);
    call.level = level;
    call.score = score;
    Analytics(kLevelFailedEvent, level, score);
}

void HeadlessAdsKit::TrackEvent(const std::string& event) {
    Record(Call::Kind::TrackEvent).place = event;
    Analytics(event);
}

void HeadlessAdsKit::SetRemoteValues(RemoteValues values) {
    remote_ = std::move(values);
    // Comes after the move, which would otherwise leave the revision that arrived with the values.
    remote_.revision = RemoteValues::NextRevision();
}

RemoteFileStatus HeadlessAdsKit::LoadRemoteConfig(const std::string& path) {
    std::string error;
    RemoteFileStatus status = LoadRemoteValuesFile(path, remote_, error);
    // Only damage is printed; other outcomes reach the caller through the returned status alone.
    if (status == RemoteFileStatus::Damaged)
        std::cerr << path << ": " << error << "; using the built-in remote defaults\n";
    return status;
}

int HeadlessAdsKit::CountOf(Call::Kind kind) const {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise, over the calls still held in the log.
    for (const Call& c : calls()) n += c.kind == kind;
    return n;
}
