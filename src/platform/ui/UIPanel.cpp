/*
 * Walks from a node up to its root on each call, caching nothing, so changes to panels or parents
 * show at the next query.
 */
#include "platform/ui/UIPanel.h"

#include "platform/scene/Node.h"

float UIPanel::GroupAlphaAt(const Node& node) {
    float a = 1;
    for (const Node* n = &node; n; n = n->parent())
        if (auto* p = n->GetComponent<UIPanel>(); p && p->enabled()) a *= p->alpha;
    return a;
}

bool UIPanel::InteractableAt(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (auto* p = n->GetComponent<UIPanel>(); p && p->enabled() && !p->interactable) return false;
    return true;
}
