/*
 * Copies the controller's progress into plain values, so a later store leaves the snapshot
 * unchanged; Settled starts from Stored and swaps in addedAmount.
 */
#include "cocktail/CoctailSnapshot.h"

#include "cocktail/CoctailController.h"

CoctailSnapshot CoctailSnapshot::Stored(const CoctailController& cc) {
    CoctailSnapshot s;
    s.coctailN = cc.coctailN;
    s.ingredientsID = cc.ingredientsID;
    for (int i = 0; i < s.IngredientCount(); ++i) {
        s.progress.push_back(cc.Progress(i));
        s.target.push_back(cc.Target(i));
    }
    return s;
}

CoctailSnapshot CoctailSnapshot::Settled(const CoctailController& cc) {
    CoctailSnapshot s = Stored(cc);
    // addedAmount already includes the old progress, so it replaces rather than adds; entries it
    // lacks read 0.
    for (int i = 0; i < s.IngredientCount(); ++i)
        s.progress[size_t(i)] = i < int(cc.addedAmount.size()) ? cc.addedAmount[size_t(i)] : 0;
    return s;
}

float CoctailSnapshot::Fill(int i) const {
    if (i < 0 || i >= int(target.size()) || i >= int(progress.size())) return 1;
    const int t = target[size_t(i)];
    if (t <= 0) return 1;
    return float(progress[size_t(i)]) / float(t);
}
