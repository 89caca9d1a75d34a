#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/EngineService.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/RemoteValues.h"

class Scene;

// The ads-and-analytics kit: advertisements by placement name, the
// rate-the-app prompt, level reports and the remote configuration. Close and
// reward callbacks arrive on the main thread in a later frame, never inside
// the call that asked for the advertisement (see ServiceCallbacks).
//
// Every level report, event and rate-the-app prompt is also written to the
// kit's analytics sink, when one is set (see AnalyticsLog).
//
// The game's kit is the engine's: AdsKit::Current(). A headless kit without
// remote values is made on first use when none was installed.
class AdsKit : public EngineService<AdsKit> {
public:
    using CloseCallback = std::function<void()>;
    using RewardedCallback = std::function<void(bool rewarded)>;

    virtual ~AdsKit() = default;

    // True once the kit is ready; the splash screen waits for it.
    virtual bool IsInitialized() const = 0;
    // The remote configuration as the kit holds it now; RemoteGameConfig
    // turns it into the game's record.
    virtual const RemoteValues& remoteValues() const = 0;

    virtual void ShowBanner() = 0;
    // onClose may be empty.
    virtual void ShowInterstitial(const std::string& place, CloseCallback onClose) = 0;
    // onClose receives true when the reward was earned.
    virtual void ShowRewarded(const std::string& place, RewardedCallback onClose) = 0;
    virtual bool ShowRateApp() = 0;

    virtual void TrackLevelStarted(int level) = 0;
    virtual void TrackLevelCompleted(int level, int score) = 0;
    virtual void TrackLevelFailed(int level, int score) = 0;
    // A report of the game's own beyond the level reports ("kit_timeout").
    virtual void TrackEvent(const std::string& event) = 0;

    // A kit that draws its advertisements with the engine adds its nodes to
    // every scene as it is built, since a scene load ends the old scene's
    // nodes while an advertisement may still be up.
    virtual void OnSceneBuilt(Scene& /*scene*/) {}

    void SetAnalytics(std::unique_ptr<AnalyticsSink> sink) { analytics_ = std::move(sink); }
    AnalyticsSink* analytics() const { return analytics_.get(); }

    static std::unique_ptr<AdsKit> MakeService();

    // Analytics event names of the reports.
    static constexpr const char* kLevelStartedEvent = "level_started";
    static constexpr const char* kLevelCompletedEvent = "level_completed";
    static constexpr const char* kLevelFailedEvent = "level_failed";
    static constexpr const char* kRateAppEvent = "rate_app";

protected:
    // Writes one line to the analytics sink, if there is one.
    void Analytics(std::string_view event, int level = 0, int score = 0);

private:
    std::unique_ptr<AnalyticsSink> analytics_;
};
