/*
 * Turns a policy kind into Down and Up events, at most one per BeforeFrame call. Until the game
 * has started it works the play control; after that it follows the kind's pattern, timed from the
 * first started frame. `down_` remembers the finger between calls, so each pattern queues an event
 * only when the finger has to change.
 */
#include "InputPolicy.h"

#include "core/GameController.h"
#include "platform/input/InputState.h"

bool InputPolicy::Parse(const std::string& name, Kind& out, bool withSmart) {
    if (name == "hold") out = Kind::Hold;
    else if (name == "tap") out = Kind::Tap;
    else if (name == "pulse") out = Kind::Pulse;
    else if (withSmart && name == "smart") out = Kind::Smart;
    else return false;
    return true;
}

const char* InputPolicy::Name(Kind kind) {
    switch (kind) {
        case Kind::Hold: return "hold";
        case Kind::Tap: return "tap";
        case Kind::Pulse: return "pulse";
        case Kind::Smart: return "smart";
    }
    return "?";
}

void InputPolicy::Press(InputState& input) {
    input.Queue({PointerEvent::Kind::Down, at, 0});
    down_ = true;
}

void InputPolicy::Release(InputState& input) {
    input.Queue({PointerEvent::Kind::Up, at, 0});
    down_ = false;
}

void InputPolicy::BeforeFrame(long long frame, const GameController* game, InputState& input) {
    const bool started = game && game->gameStarted;
    if (!started) {
        // Touch the play control; lift again in case it starts on release.
        if (startDelay >= 0) {
            if (shownAt_ < 0 && game && game->ready()) shownAt_ = frame;
            // With a `startDelay` of 30 and the level first seen ready at frame 5, the first touch
            // comes at frame 35.
            if (shownAt_ < 0 || frame < shownAt_ + startDelay) return;
        } else if (frame < startFrame) {
            return;
        }
        if (down_) Release(input);
        else Press(input);
        return;
    }
    if (startedAt_ < 0) startedAt_ = frame;
    const long long t = frame - startedAt_;
    switch (kind_) {
        case Kind::Hold:
            // A finished tile wants a new press: lift, then press again.
            if (down_ && !game->pressed) Release(input);
            else if (!down_) Press(input);
            break;
        case Kind::Tap:
            // With `tapFrames` 6, a press at t = 6 is lifted at t = 7 and the next comes at t =
            // 12.
            if (down_) Release(input);
            else if (t % tapFrames == 0) Press(input);
            break;
        case Kind::Pulse: {
            // With 40 and 20, the finger is down for t = 0 to 39, up for 40 to 59, and the cycle
            // restarts at 60.
            const bool want = t % (pulseOn + pulseOff) < pulseOn;
            if (want && !down_) Press(input);
            else if (!want && down_) Release(input);
            break;
        }
        case Kind::Smart: break;  // planned, never reactive
    }
}
