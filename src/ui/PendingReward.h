#pragma once

// The reward a won level has earned but not yet paid out. It is stored in
// the same frame as the level's advance and cleared in the same frame as its
// credit, and each frame's preference writes are saved together, so a
// reward is credited exactly once: by the claim, or at the next start when
// the player quit or the app was killed before the claim took it.
namespace PendingReward {

struct Reward {
    int gems = 0;
    bool coctailFinished = false;
};

void Store(const Reward& reward);
Reward Get();
void Clear();
// Credits a reward that no claim took and clears it; returns the gems
// credited (0 when none was pending).
int CreditLeftOver();

}  // namespace PendingReward
