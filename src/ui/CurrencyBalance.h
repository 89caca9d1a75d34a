#pragma once

// The player's currency balance, stored in kCurCoins (absent reads 0). Every
// credit and debit goes through here, whether or not a counter is on screen;
// counters only show the stored value. Each change raises
// UICurrencyNode::UICurrencyChanged.
namespace CurrencyBalance {
int Get();
// Credits `count`; the balance stays within 0..INT32_MAX instead of wrapping.
// Returns the new balance.
int Add(int count);
// Debits `count` if the balance covers it. A negative count or a balance
// short of it is refused: nothing changes and it returns false.
bool Spend(int count);
}  // namespace CurrencyBalance
