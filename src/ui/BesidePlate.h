#pragma once
#include "common/Vec2.h"
#include "platform/scene/Component.h"

class UIRect;

// Keeps a UI node at a fixed offset from a point of another rectangle (a
// hint plate built elsewhere), so a piece that belongs to the plate follows
// it wherever the HUD's layout puts it. The plate's own scale is left out:
// the piece stays still while the plate pulses.
class BesidePlate : public Component {
public:
    UIRect* plate = nullptr;
    Vec2 point{1, 0.5f};  // on the plate, as fractions of its size from its lower left corner
    Vec2 offset;          // canvas units from that point to this node's pivot

    void Start() override { Follow(); }
    void Update() override { Follow(); }
    void Follow();
};
