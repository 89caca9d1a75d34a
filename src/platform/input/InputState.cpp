/*
 * Runs the queued events in arrival order against the held state and primary id kept from earlier
 * frames, so a press and release queued together set both edges.
 */
#include "platform/input/InputState.h"

void InputState::BeginFrame() {
    wentDown_ = false;
    wentUp_ = false;
    frameEvents_.clear();
    for (const PointerEvent& e : queued_) {
        bool isPrimary = e.pointerId == primaryId_;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                // A second finger: ignored with multi-touch off, otherwise it
                // takes over as the primary pointer.
                if (held_ && !isPrimary && !multiTouchEnabled) continue;
                primaryId_ = e.pointerId;
                held_ = true;
                wentDown_ = true;
                break;
            case PointerEvent::Kind::Move:
                // With nothing held, a move from any pointer still updates the position.
                if (held_ && !isPrimary) continue;
                break;
            case PointerEvent::Kind::Up:
                // After a takeover the earlier finger's release is dropped here, so the hold lasts
                // until the newer one lifts.
                if (!held_ || !isPrimary) continue;
                held_ = false;
                wentUp_ = true;
                primaryId_ = -1;
                break;
        }
        position_ = e.position;
        frameEvents_.push_back(e);
    }
    queued_.clear();
}
