#pragma once
#include <string>

#include "common/Vec2.h"

class InputState;
class GameController;

// A scripted finger for the headless player. Before every frame it looks at
// the game as the last frame left it and queues pointer events, as a player
// who reacts to the screen would. The first touch lands on the start
// screen's play control; then:
//   hold  - keeps the finger down; when a tile is done (the game wants a
//           new press) it lifts and presses again;
//   tap   - taps every `tapFrames` frames;
//   pulse - holds for `pulseOn` frames, lifts for `pulseOff`, and so on;
//   smart - a skilled player who looks ahead (SmartPolicy): its input is
//           planned before the run, so it is no reactive policy of this
//           class and is parsed only where a run can be planned.
class InputPolicy {
public:
    enum class Kind { Hold, Tap, Pulse, Smart };

    // Hold, tap or pulse; with `withSmart`, smart too.
    static bool Parse(const std::string& name, Kind& out, bool withSmart = false);
    static const char* Name(Kind kind);

    explicit InputPolicy(Kind kind) : kind_(kind) {}

    // `frame` is the number of the frame about to run (1 = the first).
    void BeforeFrame(long long frame, const GameController* game, InputState& input);
    // Takes over a run whose finger the frames before left down or up.
    void ResumeWithFinger(bool down) { down_ = down; }

    // The first touch on the play control: at frame `startFrame`, or, when
    // `startDelay` is 0 or more, that many frames after the first frame that
    // sees the level built (how long the player looks at the start screen).
    long long startFrame = 30;
    long long startDelay = -1;
    int tapFrames = 6;
    int pulseOn = 40;
    int pulseOff = 20;
    Vec2 at{540, 960};

private:
    void Press(InputState& input);
    void Release(InputState& input);

    Kind kind_;
    bool down_ = false;
    long long startedAt_ = -1;  // first frame the game was seen started
    long long shownAt_ = -1;    // first frame the level was seen built
};
