#pragma once
#include <emscripten/html5.h>

#include <optional>
#include <vector>

#include "platform/input/InputState.h"

class WebCanvas;

// Touch and the left mouse button on the canvas, as the game's one finger.
// Events are converted to drawing-buffer pixels (origin bottom left) and
// queued on the engine's input state. Moves of a pointer between two frames
// are merged into one, so a fast mouse does not flood the queue. Losing focus
// lifts every finger: a release the page never saw must not leave the game
// holding.
class WebInput {
public:
    WebInput(InputState& input, const WebCanvas& canvas);
    ~WebInput();
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // Hands the merged moves to the input state; called before each frame.
    void Flush();

    // The mouse's pointer id; touches use the browser's identifiers (>= 0).
    static constexpr int kMousePointer = -2;

private:
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* self);

    void Push(PointerEvent::Kind kind, int pointerId, double clientX, double clientY);
    void ReleaseAll();

    InputState& input_;
    const WebCanvas& canvas_;
    std::optional<PointerEvent> pendingMove_;
    std::vector<int> touchesDown_;
    bool mouseDown_ = false;
    Vec2 lastPosition_;
};
