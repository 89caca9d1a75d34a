/*
 * Checks the headless ad and haptics services and the parser for remote settings. Service tests
 * install a recording service over an engine, call it as game code would, step frames by hand and
 * read back its log. Ad callbacks wait in a queue that frames drain and a scene load empties, so a
 * test has to step a frame before it looks for an answer. The remote value tests run without an
 * engine: they feed text or files in and look at the entries, the error text and the status.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/HeadlessAdsKit.h"
#include "platform/services/HeadlessHaptics.h"
#include "platform/services/ServiceCallbacks.h"
#include "support/EngineFixture.h"

namespace {
using Kind = HeadlessAdsKit::Call::Kind;

// The base is built before the member initialiser runs, so the engine exists by the time the kit
// is installed.
struct KitFixture : EngineFixture {
    HeadlessAdsKit& kit = AdsKit::Install<HeadlessAdsKit>();
};
}  // namespace

TEST(AdsKit, RewardedCallbackArrivesNextFrameWithTheConfiguredResult) {
    for (bool configured : {true, false}) {
        // A new fixture on each pass empties the call log, which the later check for exactly one
        // call depends on.
        KitFixture f;
        f.kit.SetRewardedResult(configured);
        int calls = 0;
        // Starts as the opposite of the expected answer, so a callback that never ran could not
        // pass for a right one.
        bool got = !configured;
        AdsKit::Current().ShowRewarded("ad_rewarded_moregems", [&](bool rewarded) {
            ++calls;
            got = rewarded;
        });
        EXPECT_EQ(calls, 0) << "never inside the call that showed the ad";
        f.Frames(1);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got, configured);
        f.Frames(3);
        EXPECT_EQ(calls, 1) << "delivered once";
        ASSERT_EQ(f.kit.calls().size(), 1u);
        EXPECT_EQ(f.kit.calls()[0].ToString(), "ShowRewarded(ad_rewarded_moregems, callback)");
    }
}

TEST(AdsKit, CallbackPostedDuringAFrameRunsAtTheStartOfTheNext) {
    KitFixture f;
    struct Shower : Component {
        // Stays -1 if the callback never runs, which is no frame count.
        long long closedAt = -1;
        void Update() override {
            // Asks in frame 2 alone, so the log holds that one request and closedAt has one
            // writer. The request is logged as frame 2 and its callback reads 3.
            if (Engine::Current().clock().frameCount() != 2) return;
            AdsKit::Current().ShowInterstitial("ad_interstitial_round",
                                                [this] { closedAt = Engine::Current().clock().frameCount(); });
        }
    };
    Shower& shower = f.scene().CreateNode("shower").AddComponent<Shower>();
    f.Frames(4);
    EXPECT_EQ(shower.closedAt, 3);
    EXPECT_EQ(f.kit.calls().at(0).frame, 2);
}

TEST(AdsKit, PendingCallbacksAreDroppedWhenTheSceneUnloads) {
    KitFixture f;
    int calls = 0;
    AdsKit::Current().ShowRewarded("ad_rewarded_moregems", [&](bool) { ++calls; });
    AdsKit::Current().ShowInterstitial("ad_interstitial_round", {});  // no callback is fine
    // The load comes before any frame has run, so the rewarded callback is still waiting when its
    // scene goes.
    f.engine.scenes().LoadSceneNow(0);
    f.Frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(ServiceCallbacks::PendingCount(), 0u);
    EXPECT_EQ(&AdsKit::Current(), &f.kit) << "the kit outlives scene loads";
}

TEST(Haptics, GlobalSwitchSilencesRequestsButTheyAreStillRecorded) {
    EngineFixture f;
    auto& haptics = HapticsService::Install<HeadlessHaptics>();
    haptics.Impact(HapticsService::ImpactType::Light);
    haptics.SetEnabled(false);
    haptics.Impact(HapticsService::ImpactType::Heavy);
    haptics.Notification(HapticsService::NotificationType::Error);
    haptics.SetEnabled(true);
    haptics.Notification(HapticsService::NotificationType::Success);

    // Light and Success were asked for with the switch on, Heavy and Error with it off: four
    // entries in the log, two of them played.
    ASSERT_EQ(haptics.calls().size(), 4u);
    EXPECT_EQ(haptics.PlayedCount(), 2);
    EXPECT_EQ(haptics.PlayedImpacts(HapticsService::ImpactType::Light), 1);
    EXPECT_EQ(haptics.PlayedImpacts(HapticsService::ImpactType::Heavy), 0);
    EXPECT_EQ(haptics.PlayedNotifications(HapticsService::NotificationType::Error), 0);
    EXPECT_EQ(haptics.PlayedNotifications(HapticsService::NotificationType::Success), 1);
    EXPECT_EQ(&HapticsService::Current(), &haptics);
}

// The kits live as long as the app: their logs keep the latest calls only,
// while the totals count every call.
TEST(HeadlessServices, LogsKeepTheLatestCallsAndCountEveryCall) {
    KitFixture f;
    auto& haptics = HapticsService::Install<HeadlessHaptics>();
    // Must stay above twice each log's limit, or nothing would be dropped and the upper bounds
    // would prove nothing.
    constexpr int kCalls = 20000;
    for (int i = 0; i < kCalls; ++i) {
        f.kit.TrackLevelStarted(i);
        haptics.Impact(i % 2 ? HapticsService::ImpactType::Heavy : HapticsService::ImpactType::Light);
    }
    // The size may lie anywhere from one limit to two, so the test does not depend on the moment
    // at which old entries are dropped.
    EXPECT_LE(f.kit.calls().size(), 2 * HeadlessAdsKit::kLogLimit);
    EXPECT_GE(f.kit.calls().size(), HeadlessAdsKit::kLogLimit);
    EXPECT_EQ(f.kit.calls().back().level, kCalls - 1) << "the newest call is kept";
    // Levels equal call numbers, so the front follows from the size: with 6000 entries kept it
    // would be 14000, and the back 19999.
    EXPECT_EQ(f.kit.calls().front().level, kCalls - int(f.kit.calls().size())) << "in order, without gaps";
    EXPECT_EQ(f.kit.recorded(), kCalls);
    EXPECT_LE(haptics.calls().size(), 2 * HeadlessHaptics::kLogLimit);
    // The last i is 19999, an odd number, hence Heavy.
    EXPECT_EQ(haptics.calls().back().type, int(HapticsService::ImpactType::Heavy));
    EXPECT_EQ(haptics.recorded(), kCalls);

    // Clearing resets the running totals as well as the logs.
    f.kit.ClearCalls();
    haptics.ClearCalls();
    EXPECT_TRUE(f.kit.calls().empty());
    EXPECT_EQ(f.kit.recorded(), 0);
    EXPECT_EQ(haptics.recorded(), 0);
}

TEST(RemoteValues, ParsesEveryKindOfValueAndRejectsNonObjects) {
    RemoteValues values;
    std::string error;
    ASSERT_TRUE(ParseRemoteValues(R"({"a": 3, "b": 2.5, "c": "x", "d": true, "e": 3.0})", values, error));
    EXPECT_EQ(values.entries.at("a").kind, RemoteValue::Kind::Integer);
    EXPECT_EQ(values.entries.at("a").integer, 3);
    EXPECT_EQ(values.entries.at("b").kind, RemoteValue::Kind::Real);
    EXPECT_DOUBLE_EQ(values.entries.at("b").real, 2.5);
    EXPECT_EQ(values.entries.at("c").kind, RemoteValue::Kind::Other);
    EXPECT_EQ(values.entries.at("c").text, "\"x\"");
    EXPECT_EQ(values.entries.at("d").kind, RemoteValue::Kind::Other);
    // The way a number is written decides its kind: 3.0 is Real although its value is whole, while
    // 3 is Integer.
    EXPECT_EQ(values.entries.at("e").kind, RemoteValue::Kind::Real);

    // The list and the bare 7 are valid JSON but no objects; the other two are cut short and
    // empty.
    for (const char* bad : {"[1, 2]", "{\"a\": ", "", "7"}) {
        EXPECT_FALSE(ParseRemoteValues(bad, values, error)) << bad;
        // On the first pass the five entries of the good parse are still there, so this shows that
        // a failed parse clears old values.
        EXPECT_TRUE(values.entries.empty());
    }
}

TEST(RemoteValues, HostileTextIsRefusedOrDescribedInBrief) {
    // nested(3) gives [[[]]]. With the object around it, nested(60) reaches level 61 and stays
    // within the limit of 64.
    const auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    RemoteValues values;
    std::string error;
    // Values are described without walking into them (a walk could overflow the stack).
    ASSERT_TRUE(ParseRemoteValues("{\"a\": " + nested(60) + ", \"b\": \"" + std::string(10000, 'x') +
                                      "\", \"c\": {\"k\": 1}, \"d\": [1, 2]}",
                                  values, error))
        << error;
    EXPECT_EQ(values.entries.at("a").text, "a list of 1 value");
    // Long text is cut to its first 60 characters, with the dots after the closing quote.
    EXPECT_EQ(values.entries.at("b").text, "\"" + std::string(60, 'x') + "\"...");
    EXPECT_EQ(values.entries.at("c").text, "an object of 1 field");
    EXPECT_EQ(values.entries.at("d").text, "a list of 2 values");

    // The columns point at the first bracket of level 65. In the first case the object is level 1
    // and six characters come before the lists, so the 64th list bracket stands at column 6 + 64 =
    // 70. In the second every brace is a level, hence 65. The number 1e999 fits the grammar but
    // overflows a double.
    const struct {
        std::string text;
        const char* error;
    } bad[] = {
        {"{\"a\": " + nested(100000) + "}", "nested deeper than 64 levels at line 1, column 70"},
        {std::string(100000, '{'), "nested deeper than 64 levels at line 1, column 65"},
        {"{\"a\": 1e999}", "not valid JSON"},
    };
    for (const auto& c : bad) {
        EXPECT_FALSE(ParseRemoteValues(c.text, values, error));
        EXPECT_EQ(error, c.error);
        EXPECT_TRUE(values.entries.empty());
    }
}

TEST(RemoteValues, KitLoadsAnOptionalFile) {
    const std::string dir = FRUITARC_TEST_TMP;
    std::filesystem::create_directories(dir);
    const std::string absent = dir + "/no_such_remote_config.json";
    // An earlier run may have left the file; the test needs it absent.
    std::remove(absent.c_str());
    HeadlessAdsKitOptions options;
    options.remoteConfigPath = absent;
    HeadlessAdsKit kit(options);
    EXPECT_TRUE(kit.remoteValues().entries.empty());
    EXPECT_TRUE(kit.IsInitialized());

    const std::string damaged = dir + "/damaged_remote_config.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // kit reads it.
    std::ofstream(damaged) << "{\"fly_speed\": 3";
    EXPECT_EQ(kit.LoadRemoteConfig(damaged), RemoteFileStatus::Damaged);
    EXPECT_TRUE(kit.remoteValues().entries.empty());

    const std::string good = dir + "/good_remote_config.json";
    std::ofstream(good) << "{\"fly_speed\": 3}";
    // Taken after the damaged load, so the change seen below belongs to the good one.
    const uint64_t before = kit.remoteValues().revision;
    EXPECT_EQ(kit.LoadRemoteConfig(good), RemoteFileStatus::Loaded);
    EXPECT_EQ(kit.remoteValues().entries.size(), 1u);
    EXPECT_EQ(kit.remoteValues().source, good);
    EXPECT_NE(kit.remoteValues().revision, before);

    // Neither a folder nor a file past 1 MiB is read.
    const std::string big = dir + "/big_remote_config.json";
    // 2 << 20 is 2097152 characters, twice the limit.
    std::ofstream(big) << "{\"a\": \"" << std::string(2 << 20, 'a') << "\"}";
    for (const std::string& path : {dir, big}) {
        EXPECT_EQ(kit.LoadRemoteConfig(path), RemoteFileStatus::Damaged) << path;
        EXPECT_TRUE(kit.remoteValues().entries.empty());
    }
}
