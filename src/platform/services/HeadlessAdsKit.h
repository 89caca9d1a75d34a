#pragma once
#include <string>
#include <vector>

#include "platform/services/AdsKit.h"
#include "platform/services/CallLog.h"

struct HeadlessAdsKitOptions {
    // Remote configuration file; empty or absent means no remote values.
    std::string remoteConfigPath;
    bool initialized = true;
    bool rewardedResult = true;  // what every rewarded callback receives
    bool rateAppResult = true;   // what ShowRateApp returns
};

// The kit without a network: it shows nothing, records its latest calls for
// tests to inspect (and counts them all), answers callbacks in the next
// frame with a scripted result, and writes its reports to the analytics
// sink when one is set. Remote values come from an optional JSON file.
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
            TrackLevelFailed,
            TrackEvent
        };
        Kind kind;
        std::string place;           // placements only; the event's name for TrackEvent
        int level = 0;               // level reports only
        int score = 0;               // completed and failed reports only
        bool withCallback = false;   // advertisements only
        long long frame = -1;        // engine frame of the call, -1 without an engine

        std::string ToString() const;  // e.g. "TrackLevelCompleted(3, 12)"
    };

    // The log keeps at least this many of the latest calls (at most twice).
    static constexpr size_t kLogLimit = 256;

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
    void TrackEvent(const std::string& event) override;

    void SetInitialized(bool on) { initialized_ = on; }
    void SetRewardedResult(bool rewarded) { rewardedResult_ = rewarded; }
    void SetRateAppResult(bool shown) { rateAppResult_ = shown; }
    // Replaces the remote values (as a fetch of new values would).
    void SetRemoteValues(RemoteValues values);
    // Loads a remote configuration file; an absent file gives no values, a
    // damaged one gives none either and is reported on stderr.
    RemoteFileStatus LoadRemoteConfig(const std::string& path);

    // The latest calls, oldest first.
    const std::vector<Call>& calls() const { return log_.calls(); }
    // Every call since creation or ClearCalls, including those trimmed off.
    long long recorded() const { return log_.recorded(); }
    // Calls of a kind among the latest ones.
    int CountOf(Call::Kind kind) const;
    void ClearCalls() { log_.Clear(); }

private:
    Call& Record(Call::Kind kind);

    RemoteValues remote_;
    CallLog<Call, kLogLimit> log_;
    bool initialized_;
    bool rewardedResult_;
    bool rateAppResult_;
};
