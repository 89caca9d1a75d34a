#pragma once
#include <vector>

#include "platform/input/InputState.h"

// Pointer events keyed by frame number (1 = the first frame), queued just
// before that frame runs. Tests and the headless player drive the game with it.
class InputScript {
public:
    struct Step {
        long long frame;
        PointerEvent event;
    };

    InputScript& Press(long long frame, Vec2 at = {540, 960});
    InputScript& Release(long long frame, Vec2 at = {540, 960});
    InputScript& Move(long long frame, Vec2 to);
    // Press at `from`, release `frames` later.
    InputScript& Hold(long long from, long long frames, Vec2 at = {540, 960});

    // Queues the events of `frame` into the input state.
    void Feed(long long frame, InputState& input) const;
    const std::vector<Step>& steps() const { return steps_; }

private:
    std::vector<Step> steps_;
};
