#pragma once
#include "platform/event/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/UIPointer.h"

// A pressable control. It needs a raycast-target graphic on its node or a
// descendant to be hit. The UI system calls the hooks below; each raises its
// event. Buttons with press feedback derive from it and override the hooks,
// calling the base first.
//
// A press, release and exit reach the button whether it is interactable or
// not (a disabled button may still want to show that it was touched); only
// the click requires it to be interactable when the finger lifts.
// - pointer down: the press lands on this button (topmost hit);
// - pointer exit / enter: while pressed, the finger leaves or comes back;
// - pointer up: the pressed finger lifts, wherever it is, or a scroll drag
//   takes the press over;
// - click: the finger lifts over this button and the press was not taken
//   over by a drag.
class PushButton : public Component {
public:
    bool interactable = true;

    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onPointerEnter;
    Event<> onPointerExit;

    // The own flag and every enclosing panel's.
    bool IsInteractable() const;
    // Between pointer down and pointer up.
    bool isPressed() const { return pressed_; }

    virtual void OnPointerDown(const UIPointer& pointer);
    virtual void OnPointerUp(const UIPointer& pointer);
    virtual void OnPointerEnter(const UIPointer& pointer);
    virtual void OnPointerExit(const UIPointer& pointer);
    // Raises onClick only if interactable.
    virtual void OnPointerClick(const UIPointer& pointer);

    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};
