#pragma once
#include <vector>

#include "common/Color.h"
#include "objects/GameObj.h"

class MeshRenderer;

// A row of spring pads of which one is current. Each ball launched at the
// array flies to the current pad, and the launch hands the role on to the
// next pad (wrapping), so a stream of balls is spread over the pads. The
// inherited `point` and `obj` always designate the current pad.
class SpringArray : public GameObj {
public:
    std::vector<Node*> points;          // landing node of each pad
    std::vector<Node*> objs;            // body of each pad
    std::vector<MeshRenderer*> objsMR;  // renderer of each pad's body
    int curSpring = 0;  // hand-overs since the last reset; current pad = curSpring % objsCount
    int objsCount = 0;

    SpringArray() { type = ObjectType::SpringArray; }

    void Start() override;
    void ResetObj() override;

    // Puts pad i into a state: body scale (scale, 1, scale) and "_Color".
    void SetupSpring(int i, float scale, Color color, bool instant);
    // Called right after a ball has been aimed at the array.
    void NextSpring();

    int CurrentPad() const { return objsCount > 0 ? curSpring % objsCount : 0; }

    static constexpr float kNarrowScale = 0.7f;
};
