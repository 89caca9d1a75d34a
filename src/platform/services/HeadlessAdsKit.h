#pragma once
#include <string>
#include <vector>

#include "platform/services/AdsKit.h"

struct HeadlessAdsKitOptions {
    // Remote configuration file; empty or absent means no remote values.
    std::string remoteConfigPath;
    bool initialized = true;
    bool rewardedResult = true;  // what every rewarded callback receives
    bool rateAppResult = true;   // what ShowRateApp returns
};

// The kit without a network: it shows nothing, records every call for tests
// to inspect, and answers callbacks in the next frame. Remote values come
// from an optional JSON file.
class HeadlessAdsKit : public AdsKit {
public:
    struct Call {
        enum class Kind {
            ShowBanner,
            ShowInterstitial,
            ShowRewarded,
            ShowRateApp,
            TrackLevelStarted,
            TrackLevelCompleted,
            TrackLevelFailed
        };
        Kind kind;
        std::string place;           // placements only
        int level = 0;               // level reports only
        int score = 0;               // completed and failed reports only
        bool withCallback = false;   // advertisements only
        long long frame = -1;        // engine frame of the call, -1 without an engine

        std::string ToString() const;  // e.g. "TrackLevelCompleted(3, 12)"
    };

    explicit HeadlessAdsKit(HeadlessAdsKitOptions options = {});

    bool IsInitialized() const override { return initialized_; }
    const RemoteValues& remoteValues() const override { return remote_; }

    void ShowBanner() override;
    void ShowInterstitial(const std::string& place, CloseCallback onClose) override;
    void ShowRewarded(const std::string& place, RewardedCallback onClose) override;
    bool ShowRateApp() override;
    void TrackLevelStarted(int level) override;
    void TrackLevelCompleted(int level, int score) override;
    void TrackLevelFailed(int level, int score) override;

    void SetInitialized(bool on) { initialized_ = on; }
    void SetRewardedResult(bool rewarded) { rewardedResult_ = rewarded; }
    void SetRateAppResult(bool shown) { rateAppResult_ = shown; }
    // Replaces the remote values (as a fetch of new values would).
    void SetRemoteValues(RemoteValues values);
    // Loads a remote configuration file; an absent file gives no values, a
    // damaged one gives none either and is reported on stderr.
    RemoteFileStatus LoadRemoteConfig(const std::string& path);

    const std::vector<Call>& calls() const { return calls_; }
    int CountOf(Call::Kind kind) const;
    void ClearCalls() { calls_.clear(); }

private:
    Call& Record(Call::Kind kind);

    RemoteValues remote_;
    std::vector<Call> calls_;
    bool initialized_;
    bool rewardedResult_;
    bool rateAppResult_;
};
