#pragma once
#include <vector>

#include "common/Vec2.h"

// A raw pointer event from a backend or a script. Positions are in screen
// pixels with the origin at the bottom left, y up.
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    Vec2 position;
    int pointerId = 0;
};

// One primary pointer. Backends queue events as they arrive; BeginFrame turns
// them into this frame's edges.
class InputState {
public:
    InputState() {
        queued_.reserve(64);
        frameEvents_.reserve(64);
    }

    void Queue(const PointerEvent& e) { queued_.push_back(e); }
    void BeginFrame();
    // The events queued for the next frame, and dropping them (a replay
    // records and replaces them).
    const std::vector<PointerEvent>& queued() const { return queued_; }
    void ClearQueued() { queued_.clear(); }

    bool wentDown() const { return wentDown_; }
    bool wentUp() const { return wentUp_; }
    bool held() const { return held_; }
    Vec2 position() const { return position_; }
    // The primary pointer's events of this frame in arrival order (the UI
    // toolkit reads them for presses, drags and releases).
    const std::vector<PointerEvent>& frameEvents() const { return frameEvents_; }

    // With multi-touch off only the first finger down counts; the others are
    // ignored until it lifts. With it on, the latest finger down becomes the
    // primary pointer.
    bool multiTouchEnabled = true;

private:
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> frameEvents_;
    bool wentDown_ = false;
    bool wentUp_ = false;
    bool held_ = false;
    int primaryId_ = -1;
    Vec2 position_;
};
