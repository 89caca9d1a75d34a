#pragma once
#include "platform/scene/Component.h"

class Node;

// Settings for a whole subtree (a canvas group): `alpha` multiplies the drawn
// alpha of every graphic below it (nested panels multiply); `interactable`
// false makes every button below it non-interactable; `blocksRaycasts` false
// takes the subtree out of hit testing, so touches fall through it. A
// disabled panel component has no effect.
class UIPanel final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alpha of the enabled panels on `node` and its ancestors.
    static float GroupAlphaAt(const Node& node);
    // False if an enabled panel on `node` or an ancestor is not interactable.
    static bool InteractableAt(const Node& node);
};
