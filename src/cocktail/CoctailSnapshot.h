#pragma once
#include <vector>

class CoctailController;

// The progress of the active cocktail at one moment, per ingredient: what
// the blend screen shows as "before" and "after" a level, whether or not the
// level has been stored since.
struct CoctailSnapshot {
    int coctailN = 0;
    std::vector<int> ingredientsID;
    std::vector<int> progress;
    std::vector<int> target;

    // The stored progress of the controller's active cocktail.
    static CoctailSnapshot Stored(const CoctailController& cc);
    // The targets with the level's settled amounts (addedAmount) as progress.
    static CoctailSnapshot Settled(const CoctailController& cc);

    int IngredientCount() const { return int(ingredientsID.size()); }
    // progress / target; an ingredient with a target of 0 (or none) needs
    // nothing and counts as complete.
    float Fill(int i) const;
    bool IsComplete(int i) const { return Fill(i) >= 1; }
};
