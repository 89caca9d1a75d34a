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
//   pulse - holds for `pulseOn` frames, lifts for `pulseOff`, and so on.
class InputPolicy {
public:
    enum class Kind { Hold, Tap, Pulse };

    static bool Parse(const std::string& name, Kind& out);
    static const char* Name(Kind kind);

    explicit InputPolicy(Kind kind) : kind_(kind) {}

    // `frame` is the number of the frame about to run (1 = the first).
    void BeforeFrame(long long frame, const GameController* game, InputState& input);

    long long startFrame = 30;  // the first touch on the play control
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
};
