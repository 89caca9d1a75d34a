// The stand-in ads kit as a player meets it: the rewarded card earns only
// when closed after its countdown, interstitials and banners find no fill
// outside preview, the preview interstitial is capped and stays up over a
// scene load, and the reports become analytics lines.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Node.h"
#include "platform/services/AnalyticsLog.h"
#include "platform/services/InterstitialCaps.h"
#include "platform/services/StandInAdsKit.h"
#include "platform/services/StandInAdsOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "platform/ui/UiBuild.h"
#include "support/EngineFixture.h"

namespace {

// Keeps every line in memory.
struct MemorySink : AnalyticsSink {
    // Not owned: the vector must outlive the last Append.
    std::vector<std::string>* lines;
    explicit MemorySink(std::vector<std::string>& out) : lines(&out) {}
    void Append(const std::string& line) override { lines->push_back(line); }
};

// Scene 0 holds a button covering the screen (the game under the cards);
// the kit adds its overlay to every build, as the boot does.
struct Kit : ::testing::Test {
    // Optional so that Start can build a new engine several times within one test.
    std::optional<EngineFixture> f;
    StandInAdsKit* kit = nullptr;
    // Start does not reset this, so clicks add up over all the starts of a test.
    int gameClicks = 0;

    void Start(AdsMode mode) {
        // Destroys the engine of an earlier Start before building the new one. The kit is
        // installed next, because the scene builder below reaches it through AdsKit::Current() as
        // soon as the scene loads.
        f.emplace();
        kit = &AdsKit::Install<StandInAdsKit>(StandInAdsKitOptions{mode, ""});
        // Runs again on each load of scene 0, so a reload gets a new button and a new overlay.
        f->engine.scenes().Register(0, "game", [this](Scene& s) {
            Canvas& canvas = UiBuild::CreateCanvas(s, "game");
            UIRect& all = UiBuild::CreateStretchedRect(canvas.node(), "play");
            all.node().AddComponent<UIImage>();
            all.node().AddComponent<PushButton>().onClick.Subscribe([this] { ++gameClicks; });
            // Without this call the scene would have no overlay and Overlay() would throw.
            AdsKit::Current().OnSceneBuilt(s);
        });
        f->engine.scenes().LoadSceneNow(0);
    }
    void TearDown() override { f.reset(); }

    // Looks through the root nodes of the current scene on each call. A reference kept from before
    // a scene load belongs to the old scene, so tests fetch the overlay again after loading.
    StandInAdsOverlay& Overlay() {
        for (Node* n : f->scene().RootNodes())
            if (auto* o = n->GetComponent<StandInAdsOverlay>()) return *o;
        throw std::runtime_error("no overlay in the scene");
    }
    // Takes the parents into account: a button whose own flag is on still counts as hidden while
    // the card above it is off.
    bool Shown(Node* n) { return n->activeInHierarchy(); }
    // A press and release at the centre of `node` (canvas units are screen
    // pixels on the fixture's 1080 x 1920 screen).
    void Tap(Node* node) {
        // The centre is the mean of the two corners, so the tap lands inside the node whatever its
        // pivot.
        const Rect2 r = node->GetComponent<UIRect>()->WorldRect();
        const Vec2 at = Canvas::CanvasToScreen((r.min + r.max) * 0.5f);
        // Press and release are queued together at one point, so a single frame handles the whole
        // click.
        f->engine.input().Queue({PointerEvent::Kind::Down, at, 0});
        f->engine.input().Queue({PointerEvent::Kind::Up, at, 0});
        f->Frames(1);
    }
    // Converts at 60 frames a second and rounds to the nearest frame: 1.5 s gives int(90.5) = 90.
    // Without the half, a product just under a whole number would lose a frame.
    void Seconds(float s) { f->Frames(int(s * 60 + 0.5f)); }
};

TEST_F(Kit, RewardedIsEarnedOnlyWhenClosedAfterItsCountdown) {
    struct Case {
        float closeAfter;  // seconds after the card came up
        bool earned;
    };
    for (const Case c : {Case{1, false}, Case{StandInAdsKit::kRewardedSeconds - 0.5f, false},
                         Case{StandInAdsKit::kRewardedSeconds + 0.2f, true}}) {
        // Each case gets a new engine and kit, so no countdown or card is left over from the case
        // before.
        Start(AdsMode::House);
        std::vector<bool> results;
        AdsKit::Current().ShowRewarded("ad_rewarded_moregems", [&](bool earned) { results.push_back(earned); });
        f->Frames(1);
        StandInAdsOverlay& o = Overlay();
        ASSERT_TRUE(Shown(o.card));
        EXPECT_FALSE(Shown(o.placeLabel)) << "house cards carry no placement name";
        Seconds(c.closeAfter);
        // One of the two buttons shows at a time: skip at 1 s and at half a second before the end,
        // close at 0.2 s past it. The tap below must go to the visible one.
        const bool over = c.closeAfter >= StandInAdsKit::kRewardedSeconds;
        EXPECT_EQ(Shown(o.closeButton), over) << c.closeAfter;
        EXPECT_EQ(Shown(o.skipButton), !over) << c.closeAfter;
        Tap(over ? o.closeButton : o.skipButton);
        EXPECT_FALSE(Shown(o.card)) << c.closeAfter;
        // Gives the answer a frame to arrive after the card has gone.
        f->Frames(1);
        // Comparing the whole list also catches a second answer, not just a wrong one.
        EXPECT_EQ(results, std::vector<bool>{c.earned}) << c.closeAfter;
        EXPECT_EQ(gameClicks, 0) << "the card takes the touches meant for it";
    }
}

TEST_F(Kit, TheCardHidesTheGameFromTouchesUntilItCloses) {
    Start(AdsMode::House);
    AdsKit::Current().ShowRewarded("ad_rewarded_moregems", {});
    f->Frames(1);
    // This spot is tapped again after the skip, so the card is the only difference between the tap
    // that must miss the game and the one that must reach it.
    Tap(Overlay().closeButton->parent());  // the middle of the card, where the close button will be
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(Shown(Overlay().card)) << "the close button is not there yet";
    Tap(Overlay().skipButton);
    Tap(Overlay().closeButton->parent());
    EXPECT_EQ(gameClicks, 1) << "closed, the game takes touches again";
}

TEST_F(Kit, WithoutPreviewInterstitialsAndBannersFindNoFillAndOffEarnsAtOnce) {
    for (AdsMode mode : {AdsMode::Off, AdsMode::House}) {
        Start(mode);
        int closed = 0;
        std::vector<bool> rewards;
        // Six asks are twice the default of one interstitial in three, so counting alone would
        // have let a card through in these modes.
        for (int i = 0; i < 6; ++i) AdsKit::Current().ShowInterstitial("ad_interstitial_round", [&] { ++closed; });
        AdsKit::Current().ShowBanner();
        // Asked for in Off mode only: in House mode it would bring up a card, and the check for a
        // hidden card would fail.
        if (mode == AdsMode::Off) AdsKit::Current().ShowRewarded("ad_rewarded_moregems", [&](bool e) { rewards.push_back(e); });
        EXPECT_EQ(closed, 0) << "never inside the call";
        f->Frames(1);
        EXPECT_EQ(closed, 6) << AdsModeName(mode);
        EXPECT_FALSE(Shown(Overlay().card)) << AdsModeName(mode);
        EXPECT_FALSE(Shown(Overlay().banner)) << AdsModeName(mode);
        if (mode == AdsMode::Off) {
            EXPECT_EQ(rewards, std::vector<bool>{true});
        }
    }
}

TEST_F(Kit, PreviewInterstitialIsCappedClosesAfterTwoSecondsAndOutlivesASceneLoad) {
    Start(AdsMode::Preview);
    AdsKit::Current().ShowBanner();
    int closed = 0;
    // Plays one level restart: ask for the ad first, then load if wanted. The two frames leave
    // time for the load and for the overlay to be built again.
    auto restart = [&](bool load) {
        AdsKit::Current().ShowInterstitial("ad_interstitial_round", [&] { ++closed; });
        if (load) f->engine.scenes().LoadSceneAsync(0);  // as the level restart does
        f->Frames(2);
    };
    restart(false);
    restart(false);
    EXPECT_FALSE(Shown(Overlay().card)) << "two restarts: not yet";
    EXPECT_EQ(closed, 2) << "no fill closes at once";
    // The first two asks find no fill and bring closed to 2. This third one is shown, and the load
    // then removes the scene that asked, so closed must stay at 2 to the end.
    restart(true);
    StandInAdsOverlay& o = Overlay();  // the new scene's overlay
    ASSERT_TRUE(Shown(o.card)) << "the third restart shows the card over the new scene";
    // The banner was asked for once, before the load, so the kit has to bring it up again in the
    // new overlay.
    EXPECT_TRUE(Shown(o.banner));
    EXPECT_EQ(o.place->text, "ad_interstitial_round");
    EXPECT_FALSE(Shown(o.closeButton));
    Seconds(StandInAdsKit::kInterstitialCloseSeconds);
    ASSERT_TRUE(Shown(o.closeButton));
    Tap(o.closeButton);
    f->Frames(1);
    EXPECT_FALSE(Shown(o.card));
    EXPECT_EQ(closed, 2) << "the asking scene is gone: its callback is dropped";
    EXPECT_EQ(gameClicks, 0);
}

TEST(InterstitialCaps, OneRestartInEveryNAndNeverTwiceWithinTheGap) {
    struct Case {
        const char* remote;         // remote record
        std::vector<double> asks;   // play seconds of each restart
        std::vector<bool> shown;
    };
    // In the first row the third ask, at 30, is shown. The sixth, at 60, comes only 30 s later and
    // is refused, as are 70 and 80; 90 is exactly 60 s on and passes, so the gap is inclusive. In
    // the second row 100 and 200 are far enough away, but the count is not reached until 300. With
    // every ask allowed and a gap of 15, the ask at 0 is shown at once, as there is no earlier one
    // to wait for.
    const std::vector<Case> cases = {
        // Defaults: every third restart, 60 s apart.
        {"{}", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {0, 0, 1, 0, 0, 0, 0, 0, 1, 0}},
        {"{}", {10, 20, 30, 100, 200, 300}, {0, 0, 1, 0, 0, 1}},
        // Tuned remotely.
        {R"({"ads_interstitial_every": 1, "ads_interstitial_gap_seconds": 15})", {0, 10, 20, 30, 35}, {1, 0, 1, 0, 1}},
        // Unfit values keep the defaults.
        {R"({"ads_interstitial_every": 0, "ads_interstitial_gap_seconds": -5})", {0, 100, 200}, {0, 0, 1}},
        {R"({"ads_interstitial_every": 2.5, "ads_interstitial_gap_seconds": "soon"})", {0, 100, 200}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        RemoteValues remote;
        std::string error;
        ASSERT_TRUE(ParseRemoteValues(c.remote, remote, error)) << error;
        // One object takes all the asks of a case in time order, because the count and the time of
        // the last showing carry over between asks. A new case needs a new object.
        InterstitialCaps caps;
        caps.Configure(remote);
        std::vector<bool> shown;
        for (double t : c.asks) shown.push_back(caps.Ask(t));
        EXPECT_EQ(shown, c.shown) << c.remote;
    }
}

TEST_F(Kit, ReportsAndTheRateAppPromptBecomeAnalyticsLines) {
    Start(AdsMode::House);
    std::vector<std::string> lines;
    kit->SetAnalytics(std::make_unique<MemorySink>(lines));
    kit->TrackLevelStarted(0);
    kit->TrackLevelCompleted(3, 12);
    kit->TrackLevelFailed(4, 0);
    kit->TrackEvent("kit_timeout");
    EXPECT_FALSE(kit->ShowRateApp()) << "recorded, not shown";
    // Stands in the order of the calls above; the loop compares line by line.
    const std::vector<std::string> events = {"level_started", "level_completed", "level_failed", "kit_timeout",
                                             "rate_app"};
    ASSERT_EQ(lines.size(), events.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j.at("event"), events[i]);
        // Both fields are in every line, even for kit_timeout and rate_app, which are reported
        // without a level or score.
        EXPECT_TRUE(j.at("level").is_number_integer() && j.at("score").is_number_integer());
        EXPECT_GT(j.at("time").get<double>(), 1.5e9) << "seconds since 1970";
    }
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("level"), 3);
    EXPECT_EQ(nlohmann::json::parse(lines[1]).at("score"), 12);
}

struct AnalyticsFileTest : ::testing::Test {
    // One folder per test: ctest runs the tests of this fixture side by side.
    std::string dir = std::string(FRUITARC_TEST_TMP) + "/analytics/" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name();
    void SetUp() override {
        // Clears what an earlier run left. A FIFO still there would make mkfifo fail, and old log
        // files would upset the line counts.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // A file that does not exist gives an empty list, and a last line without a newline still
    // counts.
    static std::vector<std::string> Lines(const std::string& path) {
        std::ifstream in(path);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

TEST_F(AnalyticsFileTest, AppendsWholeLinesAndTurnsOverPastItsLimit) {
    const std::string path = dir + "/analytics.jsonl";
    std::ofstream(path) << "{\"event\":\"older\"}\n";
    {
        // The block destroys the writer before the files are read back.
        AnalyticsFile file(path, 200);
        for (int i = 0; i < 5; ++i) file.Append(AnalyticsLine("level_started", i, 0, 1.7e9));
        EXPECT_TRUE(file.ok());
    }
    const auto now = Lines(path), before = Lines(path + ".1");
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), "{\"event\":\"older\"}") << "the lines already there are kept";
    // One older line and five new ones make six, however the turn divides them between the two
    // files.
    EXPECT_EQ(before.size() + now.size(), 6u) << "no line lost or torn at the turn";
    EXPECT_LE(std::filesystem::file_size(path), 200u);
    for (const std::string& line : now) EXPECT_EQ(nlohmann::json::parse(line).at("event"), "level_started");
}

TEST_F(AnalyticsFileTest, APlaceThatIsNoFileIsReportedOnceAndNeverBlocks) {
    const std::string fifo = dir + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // None of these can be opened as a log: a pipe, a folder, and a file whose folder does not
    // exist.
    for (const std::string& path : {fifo, dir, dir + "/missing/analytics.jsonl"}) {
        AnalyticsFile file(path);
        file.Append(AnalyticsLine("level_started", 0, 0, 1.7e9));  // a FIFO without a reader must not wait
        // The second line shows that an append after the failure returns as well. If either one
        // waited for a reader, the test would hang instead of failing.
        file.Append(AnalyticsLine("level_started", 1, 0, 1.7e9));
        EXPECT_FALSE(file.ok()) << path;
    }
}

}  // namespace
