#pragma once
#include <string>

#include "platform/services/AdsKit.h"
#include "platform/services/InterstitialCaps.h"

// What the stand-in kit shows (--ads on the desktop, ?ads= in the browser).
enum class AdsMode {
    Off,      // nothing; a rewarded advertisement is earned at once
    House,    // the rewarded card; interstitials and banners find no fill
    Preview,  // every placement as a card or strip with its name, interstitials capped
};
bool ParseAdsMode(const std::string& name, AdsMode& out);
const char* AdsModeName(AdsMode mode);

struct StandInAdsKitOptions {
    AdsMode mode = AdsMode::House;
    // Remote configuration file; empty or absent means no remote values.
    std::string remoteConfigPath;
};

// The kit of the desktop and browser apps while no advertising network
// stands behind the game. A real network's kit replaces it behind the same
// AdsKit interface.
//
// - Rewarded: a full-screen card ("Thanks for playing!") with a countdown;
//   closed after the countdown the reward is earned, skipped before it not.
// - Interstitial and banner: with nothing worth interrupting a player for,
//   "no fill" (the close callback comes in the next frame, nothing shows),
//   except in preview, where the interstitial is a card that can be closed
//   after kInterstitialCloseSeconds, as often as InterstitialCaps allow, and
//   the banner a strip along the bottom edge.
// - The rate-the-app prompt is written to the analytics, never shown.
//
// The cards are drawn by StandInAdsOverlay, a canvas above the game that the
// kit adds to every scene as it is built, so a card asked for just before a
// scene load stays up over the new scene. Card time is real time (frames
// stop while the app is in the background). A callback whose scene has
// gone by the time its card closes is dropped, as ServiceCallbacks drops
// theirs.
class StandInAdsKit : public AdsKit {
public:
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kInterstitialCloseSeconds = 2;

    enum class CardKind { None, Rewarded, Interstitial };
    struct Card {
        CardKind kind = CardKind::None;
        std::string place;
        float shownSeconds = 0;  // real seconds the card has been up
        float waitSeconds = 0;   // the countdown (rewarded) or until the close button (interstitial)
    };

    explicit StandInAdsKit(StandInAdsKitOptions options = {});

    bool IsInitialized() const override { return true; }
    const RemoteValues& remoteValues() const override { return remote_; }

    void ShowBanner() override;
    void ShowInterstitial(const std::string& place, CloseCallback onClose) override;
    void ShowRewarded(const std::string& place, RewardedCallback onClose) override;
    bool ShowRateApp() override;
    void TrackLevelStarted(int level) override;
    void TrackLevelCompleted(int level, int score) override;
    void TrackLevelFailed(int level, int score) override;
    void TrackEvent(const std::string& event) override;
    void OnSceneBuilt(Scene& scene) override;

    AdsMode mode() const { return mode_; }
    const Card& card() const { return card_; }
    bool bannerShown() const { return bannerShown_; }
    // The countdown or the close button's wait is over.
    bool WaitOver() const { return card_.shownSeconds >= card_.waitSeconds; }
    // Whole seconds left to wait, rounded up (0 once over).
    int SecondsLeft() const;
    // The overlay's controls.
    bool CanClose() const;  // skipping a rewarded card is always allowed
    void Close();
    // Advances the shown card by real time.
    void Tick(float realSeconds);

private:
    void Open(CardKind kind, const std::string& place, float waitSeconds);
    bool SameSceneAsAsked() const;

    AdsMode mode_;
    RemoteValues remote_;
    InterstitialCaps caps_;
    Card card_;
    CloseCallback onInterstitialClose_;
    RewardedCallback onRewardedClose_;
    int askedAtLoad_ = 0;  // the scene load count when the card was asked for
    bool bannerShown_ = false;
};
