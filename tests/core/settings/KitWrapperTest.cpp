/*
 * Sends KitWrapper's static calls to an installed headless ads kit, then compares the calls the
 * kit recorded, as text and in order, with an expected log. Scripted results come back through the
 * return value or through callbacks, which need a frame to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/KitWrapper.h"
#include "platform/services/HeadlessAdsKit.h"
#include "support/EngineFixture.h"

TEST(KitWrapper, ForwardsEveryCallWithItsArgumentsAndResult) {
    EngineFixture f;
    auto& kit = AdsKit::Install<HeadlessAdsKit>();
    bool closed = false;
    int rewardedCalls = 0;
    bool rewardedWith = false;
    // Results are scripted before the calls they answer. Since rewardedWith also starts as false,
    // only the counter proves that the rewarded callback ran.
    kit.SetRewardedResult(false);
    kit.SetRateAppResult(false);

    KitWrapper::ShowBanner();
    KitWrapper::ShowInterstitial("ad_interstitial_round");
    // The overload with a callback has to be logged differently from the one without, so the log
    // shows whether the callback was passed on.
    KitWrapper::ShowInterstitial("ad_interstitial_round", [&] { closed = true; });
    KitWrapper::ShowRewarded("ad_rewarded_moregems", [&](bool r) {
        ++rewardedCalls;
        rewardedWith = r;
    });
    EXPECT_FALSE(KitWrapper::ShowRateApp());
    kit.SetRateAppResult(true);
    EXPECT_TRUE(KitWrapper::ShowRateApp());
    KitWrapper::TrackLevelStarted(0);
    KitWrapper::TrackLevelCompleted(4, 12);
    KitWrapper::TrackLevelFailed(4, 0);
    KitWrapper::TrackEvent("kit_timeout");

    std::vector<std::string> log;
    for (const auto& call : kit.calls()) log.push_back(call.ToString());
    const std::vector<std::string> expected = {
        "ShowBanner()",
        "ShowInterstitial(ad_interstitial_round)",
        "ShowInterstitial(ad_interstitial_round, callback)",
        "ShowRewarded(ad_rewarded_moregems, callback)",
        "ShowRateApp()",
        "ShowRateApp()",
        "TrackLevelStarted(0)",
        "TrackLevelCompleted(4, 12)",
        "TrackLevelFailed(4, 0)",
        "TrackEvent(kit_timeout)",
    };
    EXPECT_EQ(log, expected);

    // The callbacks arrive in the next frame.
    EXPECT_FALSE(closed);
    f.Frames(1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(rewardedCalls, 1);
    EXPECT_FALSE(rewardedWith);
}
