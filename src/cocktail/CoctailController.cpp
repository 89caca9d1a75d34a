#include "cocktail/CoctailController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/Saturating.h"
#include "core/settings/GameSettings.h"
#include "core/settings/PrefKeys.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"

namespace {
// Truncation towards zero; a tuning that divides by zero gives no balls
// instead of an undefined conversion.
int Truncate(float v) {
    if (!std::isfinite(v)) return 0;
    return int(v);
}

// sumTarget / levelsPerCoctail / fruitsNeeded, in single precision.
int PerLevel(int sumTarget) {
    return Truncate(float(sumTarget) / float(GameSettings::levelsPerCoctail) / GameSettings::fruitsNeeded);
}

// A stored target or progress, trusted only within what SetNewCoctail can
// roll: 0 up to every fruit of a cocktail in one ingredient. A damaged or
// edited save (negative, or large enough to overflow the sums below and ask
// for millions of balls in a level) reads as the nearest count in range.
int StoredCount(int stored) {
    const long long most =
        std::max(0LL, static_cast<long long>(GameSettings::maxFruit) * GameSettings::levelsPerCoctail);
    return int(std::clamp(static_cast<long long>(stored), 0LL, most));
}
}  // namespace

void CoctailController::Awake() {
    instance = this;
    LevelObjectHooks::fruitsPerLevel = [] { return instance ? instance->GetFruitsPerLevel() : 0; };
}

void CoctailController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int CoctailController::Progress(int i) const { return StoredCount(GameSettings::GetCoctailProgress(coctailN, i)); }
int CoctailController::Target(int i) const { return StoredCount(GameSettings::GetCoctailFull(coctailN, i)); }

void CoctailController::InitCoctailController(int cocN) {
    SetCoctail(cocN);
    if (NeedNewCoctail()) SetNewCoctail(cocN);
    SetIngredientsAmount();
}

void CoctailController::SetCoctail(int n) {
    // A stored selection beyond the catalogue (a shorter catalogue than the
    // save was made with) falls back to the first cocktail.
    if (n < 0 || n >= GetMaxCoctails()) n = 0;
    coctailN = n;
    ingredientsID.clear();
    if (GetMaxCoctails() == 0) return;
    const std::string& consist = coctailSettings->coctails[size_t(n)].consist;
    size_t start = 0;
    while (start <= consist.size()) {
        size_t comma = consist.find(',', start);
        if (comma == std::string::npos) comma = consist.size();
        const std::string piece = consist.substr(start, comma - start);
        if (!piece.empty()) ingredientsID.push_back(int(std::strtol(piece.c_str(), nullptr, 10)));
        start = comma + 1;
    }
}

bool CoctailController::NeedNewCoctail() const {
    for (int i = 0; i < IngredientCount(); ++i)
        if (Progress(i) < Target(i)) return false;
    return true;
}

void CoctailController::SetNewCoctail(int n) {
    const int k = IngredientCount();
    if (k == 0) return;
    // Total fruits, both bounds included.
    const int total = Random::Range(GameSettings::minFruit, GameSettings::maxFruit + 1) * GameSettings::levelsPerCoctail;
    // An even share each, 3. the remainder one fruit at a time at random.
    std::vector<int> targets(size_t(k), total / k);
    for (int r = 0; r < total % k; ++r) ++targets[size_t(Random::Range(0, k))];
    // Targets and zero progress.
    for (int i = 0; i < k; ++i) {
        GameSettings::SetCoctailFull(n, i, targets[size_t(i)]);
        GameSettings::SetCoctailProgress(n, i, 0);
    }
}

void CoctailController::SetIngredientsAmount() {
    const int k = IngredientCount();
    int sumTarget = 0, sumProgress = 0;
    for (int i = 0; i < k; ++i) {
        sumTarget += Target(i);
        sumProgress += Progress(i);
    }
    const int missing = sumTarget - sumProgress;
    const int perLevel = PerLevel(sumTarget);
    ingredientsCur.assign(size_t(k), 0);
    int sum = 0;
    for (int i = 0; i < k; ++i) {
        float share = missing > 0 ? float(Target(i) - Progress(i)) / float(missing) : 0.0f;
        share = std::min(share, 0.7f);
        ingredientsCur[size_t(i)] = Truncate(share * float(perLevel));
        sum += ingredientsCur[size_t(i)];
    }
    // The top-up may land on an ingredient that is already complete.
    while (k > 0 && sum < perLevel) {
        ++ingredientsCur[size_t(Random::Range(0, k))];
        ++sum;
    }
}

int CoctailController::GetFruitsPerCoctail() const {
    int sum = 0;
    for (int i = 0; i < IngredientCount(); ++i) sum += Target(i);
    return sum;
}

int CoctailController::GetFruitsPerLevel() const { return PerLevel(GetFruitsPerCoctail()); }

int CoctailController::GetMaxCoctails() const { return coctailSettings ? int(coctailSettings->coctails.size()) : 0; }

void CoctailController::SettleAmount(const std::vector<int>& amount) {
    const int k = IngredientCount();
    std::vector<int> settled(size_t(k), 0);
    for (int i = 0; i < k; ++i) {
        const int add = i < int(amount.size()) ? amount[size_t(i)] : 0;
        settled[size_t(i)] = std::min(SaturatingAdd(Progress(i), add), Target(i));
    }
    addedAmount = std::move(settled);
}

void CoctailController::SettleZeroAmount() { addedAmount = std::vector<int>(size_t(IngredientCount()), 0); }

void CoctailController::AddAmount() {
    const int k = std::min(IngredientCount(), int(addedAmount.size()));
    for (int i = 0; i < k; ++i) GameSettings::SetCoctailProgress(coctailN, i, addedAmount[size_t(i)]);
}

const CoctailSetting& CoctailController::GetCoctail() const { return coctailSettings->coctails[size_t(coctailN)]; }

bool CoctailController::isFull(int i) const { return Progress(i) >= Target(i); }

int CoctailController::GetCoctailN() const { return Prefs::GetInt(PrefKeys::CoctailN, 0); }

void CoctailController::SetCoctailN(int n) {
    Prefs::SetInt(PrefKeys::CoctailN, n);
    InitCoctailController(n);
}

int CoctailController::GetIndex(int prefsIndex) const {
    return GameSettings::asPrimitives ? prefsIndex + CoctailSettings::kPrimitivesOffset : prefsIndex;
}
