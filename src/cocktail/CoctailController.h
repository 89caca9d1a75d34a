#pragma once
#include <vector>

#include "cocktail/CoctailSettings.h"
#include "platform/scene/Component.h"

// Cocktail progress: which cocktail the levels brew, the targets rolled for
// it, the stored progress of each ingredient, and the ball mix of the level.
// Progress(i) and target(i) below are the stored keys of ingredient i of the
// active cocktail coctailN (GameSettings::GetCoctailProgress / GetCoctailFull),
// read clamped to 0 .. maxFruit * levelsPerCoctail.
// Completion is never stored: a cocktail whose every ingredient has reached
// its target (or whose keys were never written) is complete, and preparing
// it rolls new targets.
class CoctailController : public Component {
public:
    static inline thread_local CoctailController* instance = nullptr;

    const CoctailSettings* coctailSettings = nullptr;  // authored
    int coctailN = 0;
    std::vector<int> ingredientsID;   // ball type of each ingredient
    std::vector<int> ingredientsCur;  // balls of each ingredient in this level
    std::vector<int> addedAmount;     // progress after this level, before it is stored

    // Registers as instance (always) and tells the finish how many balls fill it.
    void Awake() override;
    void OnDestroy() override;

    // SetCoctail(cocN); new targets if it is complete; then the level's mix.
    void InitCoctailController(int cocN);
    // coctailN = n and the ingredients parsed from its `consist`.
    void SetCoctail(int n);
    // Every ingredient has reached its target (true without ingredients).
    bool NeedNewCoctail() const;
    // Rolls new targets for cocktail n and sets its progress to 0.
    void SetNewCoctail(int n);
    // The level's ball mix from the missing fruits of each ingredient.
    void SetIngredientsAmount();
    int GetFruitsPerCoctail() const;
    // trunc(GetFruitsPerCoctail / levelsPerCoctail / fruitsNeeded), in float.
    int GetFruitsPerLevel() const;
    int GetMaxCoctails() const;
    // addedAmount[i] = min(progress(i) + amount[i], target(i)); stores nothing.
    void SettleAmount(const std::vector<int>& amount);
    void SettleZeroAmount();
    // Stores addedAmount as the progress.
    void AddAmount();
    const CoctailSetting& GetCoctail() const;
    bool isFull(int i) const;
    // The selected cocktail ("CoctailN", default 0).
    int GetCoctailN() const;
    // Selects cocktail n and prepares it.
    void SetCoctailN(int n);
    // The cocktail of a skin of the first category (+6 in the primitives variant).
    int GetIndex(int prefsIndex) const;

    // The stored progress and target of ingredient i of coctailN.
    int Progress(int i) const;
    int Target(int i) const;

private:
    int IngredientCount() const { return int(ingredientsID.size()); }
};
