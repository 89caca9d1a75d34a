/*
 * Keeps the pressed flag and turns pointer hooks into events, with clicks gated by the button's
 * flag and its panels.
 */
#include "platform/ui/PushButton.h"

#include "platform/scene/Node.h"
#include "platform/ui/UIPanel.h"

bool PushButton::IsInteractable() const { return interactable && UIPanel::InteractableAt(node()); }

void PushButton::OnPointerDown(const UIPointer&) {
    // Set before the event, so listeners already see isPressed() as true.
    pressed_ = true;
    onPointerDown.Raise();
}

void PushButton::OnPointerUp(const UIPointer&) {
    pressed_ = false;
    onPointerUp.Raise();
}

void PushButton::OnPointerEnter(const UIPointer&) { onPointerEnter.Raise(); }

void PushButton::OnPointerExit(const UIPointer&) { onPointerExit.Raise(); }

void PushButton::OnPointerClick(const UIPointer&) {
    if (IsInteractable()) onClick.Raise();
}
