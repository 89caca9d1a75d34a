// The first minute's aids: the pressing hand on the start screen of the
// first levels, the reminder that a finished tile wants a new press, and the
// warning of a hazard met for the first time, remembered across restarts.
#include "ScenarioFixture.h"

#include "core/settings/GameSettings.h"
#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStorage.h"
#include "platform/ui/UIText.h"
#include "ui/HazardWarning.h"

namespace {
// Three plain tiles: after the first the next tile is not yet the finish.
const char* kThreeTiles = R"({
  "objects": [
    {"template": "Basket", "position": [0, 0, 0], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 0.75], "springType": "StaticHorizontal", "line": 2},
    {"template": "Basket", "position": [0, 0, 1.5], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 2.25], "springType": "StaticHorizontal", "line": 2},
    {"template": "Basket", "position": [0, 0, 3.0], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 3.75], "springType": "StaticHorizontal", "line": 2},
    {"template": "Finish", "position": [0, 0, 4.6]}
  ]
})";
// Bars, spikes and gates, none of them in the first tile's way.
const char* kThreeHazards = R"({
  "objects": [
    {"template": "Basket", "position": [0, 0, 0], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 0.75], "springType": "StaticHorizontal", "line": 2},
    {"template": "Basket", "position": [0, 0, 1.5], "line": 2, "radius": 0.04},
    {"template": "Spring", "position": [0, 0, 2.25], "springType": "StaticHorizontal", "line": 2, "isSpike": true},
    {"template": "Finish", "position": [0, 0, 3.1]}
  ],
  "obstacles": [
    {"template": "Rotator", "position": [0.35, 0.4, 1.9], "rotationType": "Infinite", "rotationAxe": "Z", "speed": 120, "length": 0.7},
    {"template": "Gates", "position": [0, 0.05, 2.7], "speed": 2}
  ]
})";

// A save that outlives the engine of one Load, as a file would.
class SharedStorage : public PrefsStorage {
public:
    explicit SharedStorage(PrefsMap& values) : values_(values) {}
    PrefsLoadResult Load() override { return {values_, false, {}, {}}; }
    bool Save(const PrefsMap& values) override {
        values_ = values;
        return true;
    }

private:
    PrefsMap& values_;
};

Node* HudNode(const char* name) {
    return UIController::instance ? UIController::instance->node().parent()->Find(name) : nullptr;
}
bool Shows(const char* name) {
    const Node* n = HudNode(name);
    return n && n->activeInHierarchy();
}
}  // namespace

struct FirstMinute : Scenario {
    PrefsMap save;
    void LoadOn(const char* level) {
        events.clear();
        Load(level, 1, std::make_unique<SharedStorage>(save));
    }
    const UIController& Ui() const { return *UIController::instance; }
    bool HintShows() const { return Ui().tutorial->node().activeInHierarchy(); }
    const std::string& HintText() const { return Ui().tutorialText->text; }
    // Holds the finger down until the first tile is complete.
    void HoldThroughTheFirstTile() {
        Press();
        RunUntil([this] { return !Of(GameEvent::Kind::TileComplete).empty(); });
        ASSERT_EQ(Of(GameEvent::Kind::TileComplete).size(), 1u);
    }
};

TEST_F(FirstMinute, TheHandPressesAndHoldsOnTheFirstThreeLevelsUntilPlayStarts) {
    for (const auto& [won, shown] : {std::pair{0, true}, {2, true}, {3, false}, {40, false}}) {
        save = {{PrefKeys::levelCounter, won}};
        LoadOn(Fixtures::kTwoTiles);
        Frames(2);
        ASSERT_EQ(Shows("handHint"), shown) << won << " levels won";
        if (!shown) continue;
        // Over a loop the hand goes down squeezed, stays, and comes back up;
        // with the tap control it only taps.
        const Node& hand = *HudNode("handHint")->Find("hand");
        auto framesDown = [&] {
            int down = 0;
            for (int f = 0; f < 120; ++f) {
                Frames(1);
                down += hand.localScale.y < 0.91f;
            }
            return down;
        };
        const int held = framesDown();
        EXPECT_GT(held, 40) << "it holds, it does not just tap";
        EXPECT_LT(held, 100);
        GameSettings::tapToShoot = true;
        const int tapped = framesDown();
        EXPECT_GT(tapped, 0);
        EXPECT_LT(tapped, 30);
        StartPlay();
        Frames(1);
        EXPECT_FALSE(Shows("handHint"));
    }
}

TEST_F(FirstMinute, AFinishedTileAsksForANewPressUntilItComes) {
    // On the first level the hint stays up between tiles with its own words;
    // on the next ones it goes once the reminder has been answered.
    for (const auto& [won, hintAfter] : {std::pair{0, true}, {1, false}}) {
        save = {{PrefKeys::levelCounter, won}};
        LoadOn(kThreeTiles);
        StartPlay();
        HoldThroughTheFirstTile();
        Frames(1);
        EXPECT_TRUE(HintShows()) << won;
        EXPECT_EQ(HintText(), "PRESS AGAIN TO JUMP");
        // Holding on through the camera's move, then letting go: still asked,
        // the plate swelling and settling.
        float largest = 0;
        for (int f = 0; f < 90; ++f) {
            Frames(1);
            largest = std::max(largest, Ui().tutorial->node().localScale.x);
        }
        EXPECT_GT(largest, 1.05f);
        Release();
        Frames(30);
        EXPECT_TRUE(HintShows());
        EXPECT_EQ(HintText(), "PRESS AGAIN TO JUMP");
        Press();
        Frames(1);
        EXPECT_EQ(HintShows(), hintAfter) << won;
        EXPECT_EQ(Ui().tutorial->node().localScale.x, 1) << "back to its size";
        if (hintAfter) {
            EXPECT_EQ(HintText(), "HOLD TO JUMP");
        }
    }
}

TEST_F(FirstMinute, NoReminderPastTheFirstLevelsNorWithNoFruitLeft) {
    save = {{PrefKeys::levelCounter, 3}};
    LoadOn(kThreeTiles);
    StartPlay();
    HoldThroughTheFirstTile();
    Frames(30);
    EXPECT_FALSE(HintShows());

    // Every fruit is lost on the first leg: the tiles run out by themselves.
    save = {};
    LoadOn(Fixtures::kShutFirstLeg);
    StartPlay();
    Press();
    for (int f = 0; f < 60 * 20 && !Ended(); ++f) {
        Frames(1);
        EXPECT_NE(HintText(), "PRESS AGAIN TO JUMP") << "frame " << f;
    }
    EXPECT_TRUE(Ended());
}

TEST_F(FirstMinute, EachNewHazardIsWarnedOfOnceEver) {
    using Hazard = HazardWarning::Hazard;
    LoadOn(kThreeHazards);
    Frames(2);
    auto* warning = HudNode("hazardWarning")->GetComponent<HazardWarning>();
    ASSERT_NE(warning, nullptr);
    const UIText& line = *warning->label;
    // The kinds take turns, a few seconds each, and then the warning goes.
    std::vector<std::string> lines;
    for (int f = 0; f < 60 * 12; ++f) {
        if (warning->plate->activeInHierarchy() && (lines.empty() || lines.back() != line.text))
            lines.push_back(line.text);
        Frames(1);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"WATCH OUT: SPINNING BARS!", "WATCH OUT: SPIKES!",
                                               "WATCH OUT: CLOSING GATES!"}));
    EXPECT_FALSE(warning->plate->activeInHierarchy());
    EXPECT_EQ(Prefs::GetInt(PrefKeys::hazardsWarned, 0),
              HazardWarning::Bit(Hazard::SpinningBars) | HazardWarning::Bit(Hazard::Spikes) |
                  HazardWarning::Bit(Hazard::Gates));

    // After a restart on the same save, nothing is left to warn of.
    LoadOn(kThreeHazards);
    Frames(2);
    EXPECT_EQ(HudNode("hazardWarning"), nullptr);
}

TEST_F(FirstMinute, AWarningCountsOnlyOnceItCouldBeRead) {
    LoadOn(kThreeHazards);
    StartPlay();
    Frames(120);
    EXPECT_FALSE(Shows("hazardWarning"));
    EXPECT_EQ(Prefs::GetInt(PrefKeys::hazardsWarned, 0), 0) << "not on screen long enough to be read";

    // Shown again next time; the customise screen over it stops its clock.
    LoadOn(kThreeHazards);
    Frames(2);
    EXPECT_TRUE(Shows("hazardWarning"));
    UIController::instance->CustomizeAppear(true);
    Frames(60 * 5);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::hazardsWarned, 0), 0);
    UIController::instance->CustomizeAppear(false);
    Frames(90);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::hazardsWarned, 0), HazardWarning::Bit(HazardWarning::Hazard::SpinningBars));
}
