#pragma once
#include "platform/services/RemoteValues.h"

// How often the stand-in kit's interstitial may interrupt: on one level
// restart in `everyRestarts` at most, and never again within `gapSeconds`
// of play after the last one. Both come from the remote record (keys
// kEveryKey and kGapKey); a missing or unfit value keeps the default.
struct InterstitialCaps {
    static constexpr const char* kEveryKey = "ads_interstitial_every";
    static constexpr const char* kGapKey = "ads_interstitial_gap_seconds";
    static constexpr int kDefaultEvery = 3;
    static constexpr double kDefaultGapSeconds = 60;

    int everyRestarts = kDefaultEvery;
    double gapSeconds = kDefaultGapSeconds;

    // Reads the two caps from the remote values (1 to 1000 restarts, 0 to
    // 3600 seconds).
    void Configure(const RemoteValues& remote);
    // A level restart asks for an interstitial after `playSeconds` of play:
    // true when one may show now (it then counts as shown).
    bool Ask(double playSeconds);

private:
    int restartsSinceShown_ = 0;
    bool shownOnce_ = false;
    double lastShownAt_ = 0;
};
