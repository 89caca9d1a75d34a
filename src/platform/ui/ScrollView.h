#pragma once
#include "common/Vec2.h"
#include "platform/event/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UIPointer.h"

class UIRect;

// A draggable view onto a content rectangle larger than its viewport.
//
// Dragging moves `content` (through its anchored position) with the finger;
// past either end the content follows with a rubber-band resistance
// (movementType Elastic) and springs back once released, taking about
// `elasticity` seconds. On release the content keeps its velocity and slows
// down by `decelerationRate` per second (inertia). Distances and velocity
// are in the local units of the content's parent (normally the viewport):
// content moving right has positive x velocity.
//
// The normalised position is 0 when the content's left (bottom) edge is at
// the viewport's, 1 when its right (top) edge is; it goes outside 0..1 while
// pulled past an end. Setting it moves the content at once and zeroes the
// velocity on that axis, so a tween of it is not fought by inertia.
//
// The UI system starts a drag on the scroll view under the press once the
// finger has moved dragThreshold from where it went down, calls the hooks
// below, and steps the motion (StepMotion) every frame after the pointer
// events. Derived scroll views override the hooks and call the base first.
class ScrollView : public Component {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Weak<UIRect> content;
    Weak<UIRect> viewport;  // empty: this node's own UIRect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the velocity left after 1 s
    Vec2 velocity;

    Event<> onBeginDrag;
    Event<> onDrag;
    Event<> onEndDrag;

    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void StopMovement() { velocity = {}; }

    // A press landed on this view (or inside it): stops the motion, so a
    // touch catches a fling.
    virtual void OnInitializePotentialDrag(const UIPointer& pointer);
    virtual void OnBeginDrag(const UIPointer& pointer);
    virtual void OnDrag(const UIPointer& pointer);
    virtual void OnEndDrag(const UIPointer& pointer);

    // Elastic return, inertia and the velocity of a drag; once per frame.
    void StepMotion(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bounds {
        Rect2 view, content;  // in the content parent's local units
    };
    bool Ready() const;
    UIRect& ViewRect() const;
    Bounds ComputeBounds() const;
    // Pushes the content back inside the view if moving it by `delta` would
    // open a gap at an end; returns that push (zero when none is needed).
    Vec2 CalculateOffset(const Bounds& b, Vec2 delta) const;
    Vec2 PointerInContentSpace(Vec2 canvasPoint) const;
    void SetContentPosition(Vec2 p);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    bool dragging_ = false;
    Vec2 pointerStart_;
    Vec2 contentStart_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};
