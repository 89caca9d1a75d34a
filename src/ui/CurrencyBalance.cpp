/*
 * Reads and writes the stored balance, raising the change event after each write so that listeners
 * calling Get see the new value.
 */
#include "ui/CurrencyBalance.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"
#include "ui/UICurrencyNode.h"

namespace CurrencyBalance {

int Get() { return Prefs::GetInt(PrefKeys::kCurCoins, 0); }

int Add(int count) {
    // Summed in 64 bits because int could overflow: 2147483647 + 1 is clamped to 2147483647, and 5
    // + -8 to 0.
    const int64_t sum = int64_t(Get()) + int64_t(count);
    const int balance = int(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
    Prefs::SetInt(PrefKeys::kCurCoins, balance);
    UICurrencyNode::UICurrencyChanged.Raise();
    return balance;
}

bool Spend(int count) {
    const int balance = Get();
    if (count < 0 || balance < count) return false;
    Prefs::SetInt(PrefKeys::kCurCoins, balance - count);
    UICurrencyNode::UICurrencyChanged.Raise();
    return true;
}

}  // namespace CurrencyBalance
