/*
 * Turns browser touch and mouse events into the engine's pointer events. The callbacks check each
 * event against the fingers and button known to be down, then Push converts its position and
 * queues presses and releases at once, while a move waits in a single slot until Flush or a later
 * event sends it on. Losing focus goes through ReleaseAll, which empties that slot and lifts
 * whatever is still held.
 */
#include "platform/web/WebInput.h"

#include <algorithm>

#include "platform/web/WebCanvas.h"

namespace {
// A special pointer value that Emscripten recognises, not a selector string, so it must never be
// read as text.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;
}  // namespace

WebInput::WebInput(InputState& input, const WebCanvas& canvas) : input_(input), canvas_(canvas) {
    touchesDown_.reserve(16);
    const char* target = canvas_.selector();
    // Returning EM_TRUE prevents the browser's default: no scrolling, no
    // zoom, no emulated mouse events after a touch, no text selection.
    emscripten_set_touchstart_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, OnMouse);
    // A drag may leave the canvas: follow it and its release on the window.
    emscripten_set_mousemove_callback(kWindow, this, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(kWindow, this, EM_TRUE, OnMouse);
    emscripten_set_blur_callback(kWindow, this, EM_TRUE, OnBlur);
}

// The callbacks hold a raw pointer to this object, so each one set in the constructor has to be
// removed here on the same target. A callback added there needs its line here too.
WebInput::~WebInput() {
    const char* target = canvas_.selector();
    emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
    emscripten_set_mousemove_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_mouseup_callback(kWindow, nullptr, EM_TRUE, nullptr);
    emscripten_set_blur_callback(kWindow, nullptr, EM_TRUE, nullptr);
}

// Emptying the slot keeps a second call from queuing the same move again.
void WebInput::Flush() {
    if (pendingMove_) input_.Queue(*pendingMove_);
    pendingMove_.reset();
}

// The position is converted as the event arrives, using the canvas box from the latest Fit.
void WebInput::Push(PointerEvent::Kind kind, int pointerId, double clientX, double clientY) {
    PointerEvent e{kind, canvas_.ToScreen(clientX, clientY), pointerId};
    lastPosition_ = e.position;
    if (kind == PointerEvent::Kind::Move) {
        // There is one slot for all pointers, so a move by another finger first sends the waiting
        // one. Moves by fingers 1, 1, 2 queue the second move of finger 1 and leave finger 2's
        // waiting.
        if (pendingMove_ && pendingMove_->pointerId != pointerId) Flush();
        pendingMove_ = e;
        return;
    }
    // Keep the order: the moves before a press or release arrive first.
    Flush();
    input_.Queue(e);
}

EM_BOOL WebInput::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event; handling those would
        // repeat moves or lift fingers still on the screen.
        if (!t.isChanged) continue;
        const int id = int(t.identifier);
        auto down = std::find(in.touchesDown_.begin(), in.touchesDown_.end(), id);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                if (down == in.touchesDown_.end()) in.touchesDown_.push_back(id);
                in.Push(PointerEvent::Kind::Down, id, t.clientX, t.clientY);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                // A finger already lifted by ReleaseAll may still be moving on the glass; its
                // moves are ignored until it touches down again.
                if (down != in.touchesDown_.end()) in.Push(PointerEvent::Kind::Move, id, t.clientX, t.clientY);
                break;
            default:  // end or cancel
                // Its release was already queued when focus was lost, so a second one is not sent.
                if (down == in.touchesDown_.end()) break;
                in.touchesDown_.erase(down);
                in.Push(PointerEvent::Kind::Up, id, t.clientX, t.clientY);
                break;
        }
    }
    return EM_TRUE;
}

EM_BOOL WebInput::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& in = *static_cast<WebInput*>(self);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0 || in.mouseDown_) return EM_FALSE;
            in.mouseDown_ = true;
            in.Push(PointerEvent::Kind::Down, kMousePointer, e->clientX, e->clientY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // The mouse is a finger only while its button is down.
            if (!in.mouseDown_) return EM_FALSE;
            in.Push(PointerEvent::Kind::Move, kMousePointer, e->clientX, e->clientY);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0 || !in.mouseDown_) return EM_FALSE;
            in.mouseDown_ = false;
            in.Push(PointerEvent::Kind::Up, kMousePointer, e->clientX, e->clientY);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

EM_BOOL WebInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebInput*>(self)->ReleaseAll();
    return EM_FALSE;
}

// A blur event carries no coordinates, so every release uses the last position seen from any
// pointer. Clearing the held state afterwards makes late end events for these pointers count for
// nothing.
void WebInput::ReleaseAll() {
    Flush();
    for (int id : touchesDown_) input_.Queue(PointerEvent{PointerEvent::Kind::Up, lastPosition_, id});
    touchesDown_.clear();
    if (mouseDown_) input_.Queue(PointerEvent{PointerEvent::Kind::Up, lastPosition_, kMousePointer});
    mouseDown_ = false;
}
