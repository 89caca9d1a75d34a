/*
 * Collects pointer events through chainable calls and queues those of a requested frame.
 */
#include "platform/headless/InputScript.h"

InputScript& InputScript::Press(long long frame, Vec2 at) {
    steps_.push_back({frame, {PointerEvent::Kind::Down, at, 0}});
    return *this;
}

InputScript& InputScript::Release(long long frame, Vec2 at) {
    steps_.push_back({frame, {PointerEvent::Kind::Up, at, 0}});
    return *this;
}

InputScript& InputScript::Move(long long frame, Vec2 to) {
    steps_.push_back({frame, {PointerEvent::Kind::Move, to, 0}});
    return *this;
}

// Hold(10, 5) presses at frame 10 and releases at frame 15.
InputScript& InputScript::Hold(long long from, long long frames, Vec2 at) {
    Press(from, at);
    return Release(from + frames, at);
}

// Scans the whole list, so steps may be added in any frame order; events of one frame keep the
// order they were added in.
void InputScript::Feed(long long frame, InputState& input) const {
    for (const Step& s : steps_)
        if (s.frame == frame) input.Queue(s.event);
}
