#pragma once
#include "core/settings/PrefKeys.h"
#include "platform/prefs/Prefs.h"

// The first levels of a player's career teach the control: on them the
// start screen's hint shows a pressing hand and a finished tile reminds the
// player that the next one wants a new press.
namespace TutorialLevels {

inline constexpr int kCount = 3;  // levels 1 to 3

// Whether the level being played is one of them (counted by levels won, so
// a replayed or a fixed level of a seasoned player is not).
inline bool Current() { return Prefs::GetInt(PrefKeys::levelCounter, 0) < kCount; }

}  // namespace TutorialLevels
