/*
 * Limits how often an interstitial may appear with two gates: a count of restarts, then a gap in
 * play time. Configure changes only the limits and leaves the counters alone, so it can run before
 * each Ask.
 */
#include "platform/services/InterstitialCaps.h"

namespace {
// The value of `key` when it is a number within [low, high].
bool RemoteNumber(const RemoteValues& remote, const char* key, double low, double high, double& out) {
    auto it = remote.entries.find(key);
    if (it == remote.entries.end()) return false;
    const RemoteValue& v = it->second;
    if (v.kind != RemoteValue::Kind::Integer && v.kind != RemoteValue::Kind::Real) return false;
    // Negated so that a NaN, which fails both comparisons, is refused as well.
    if (!(v.real >= low && v.real <= high)) return false;
    out = v.real;
    return true;
}
}  // namespace

void InterstitialCaps::Configure(const RemoteValues& remote) {
    double every = kDefaultEvery, gap = kDefaultGapSeconds;
    // Only whole numbers count: 2.5 becomes 2, no longer matches and gives the default 3. The
    // range check comes first, so the cast to int cannot overflow.
    everyRestarts = RemoteNumber(remote, kEveryKey, 1, 1000, every) && every == double(int(every)) ? int(every)
                                                                                                  : kDefaultEvery;
    gapSeconds = RemoteNumber(remote, kGapKey, 0, 3600, gap) ? gap : kDefaultGapSeconds;
}

bool InterstitialCaps::Ask(double playSeconds) {
    // The count stops at the limit, so a restart refused by the gap leaves it full and the first
    // one after the gap passes.
    if (restartsSinceShown_ < everyRestarts) ++restartsSinceShown_;
    if (restartsSinceShown_ < everyRestarts) return false;
    if (shownOnce_ && playSeconds - lastShownAt_ < gapSeconds) return false;
    restartsSinceShown_ = 0;
    shownOnce_ = true;
    lastShownAt_ = playSeconds;
    return true;
}
