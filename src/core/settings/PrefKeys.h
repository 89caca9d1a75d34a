#pragma once
#include <string>

// Every key the game keeps in the preferences store (all integer values).
namespace PrefKeys {
inline constexpr const char* levelN = "levelN";              // level template to build next
inline constexpr const char* levelCounter = "levelCounter";  // levels won
inline constexpr const char* kgcl = "kgcl";                  // written 0 by the level reset; never read
inline constexpr const char* CoctailN = "CoctailN";          // current cocktail
inline constexpr const char* kCurCoins = "kCurCoins";        // gem balance
inline constexpr const char* kSoundMuted = "kSoundMuted";
inline constexpr const char* kVibroMuted = "kVibroMuted";
// The reward of a won level until it is credited (ui/PendingReward).
inline constexpr const char* pendingGems = "pendingGems";
inline constexpr const char* pendingCoctail = "pendingCoctail";  // 1: the level finished the cocktail
// The hazard kinds whose first-meeting warning has shown, a bit per kind (ui/HazardWarning).
inline constexpr const char* hazardsWarned = "hazardsWarned";

// Fruits of one ingredient collected towards a cocktail: "skin_0_<c>_<i>".
// These always carry three numbers, so they never meet an ownership key.
inline std::string CoctailProgress(int coctail, int ingredient) {
    return "skin_0_" + std::to_string(coctail) + "_" + std::to_string(ingredient);
}
// Target count of that ingredient: "skin_0_<c>_<i>_full".
inline std::string CoctailFull(int coctail, int ingredient) { return CoctailProgress(coctail, ingredient) + "_full"; }
// Whether a skin is owned: "skin_<type>_<index>".
inline std::string Skin(int type, int index) { return "skin_" + std::to_string(type) + "_" + std::to_string(index); }
// The selected skin of a type: "currentSkin_<type>".
inline std::string CurrentSkin(int type) { return "currentSkin_" + std::to_string(type); }
}  // namespace PrefKeys
