/*
 * Keeps one unclaimed reward in two preference keys; the gems key's presence alone marks it as
 * pending.
 */
#include "ui/PendingReward.h"

#include <algorithm>

#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "ui/CurrencyBalance.h"

namespace PendingReward {

void Store(const Reward& reward) {
    Prefs::SetInt(PrefKeys::pendingGems, std::max(0, reward.gems));
    Prefs::SetInt(PrefKeys::pendingCoctail, reward.coctailFinished ? 1 : 0);
}

Reward Get() {
    Reward r;
    // A negative saved value reads as 0.
    r.gems = std::max(0, Prefs::GetInt(PrefKeys::pendingGems, 0));
    r.coctailFinished = Prefs::GetInt(PrefKeys::pendingCoctail, 0) != 0;
    return r;
}

void Clear() {
    Prefs::DeleteKey(PrefKeys::pendingGems);
    Prefs::DeleteKey(PrefKeys::pendingCoctail);
}

int CreditLeftOver() {
    // Tests the key, not the amount, so a stored reward of 0 gems still reaches Clear.
    if (!Prefs::HasKey(PrefKeys::pendingGems)) return 0;
    const Reward r = Get();
    if (r.gems > 0) CurrencyBalance::Add(r.gems);
    Clear();
    return r.gems;
}

}  // namespace PendingReward
