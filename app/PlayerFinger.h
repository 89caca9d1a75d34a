#pragma once
#include <array>
#include <memory>
#include <string>

#include "InputPolicy.h"
#include "common/Vec2.h"

class InputState;
class Node;

// A scripted player for whole levels and their end screens, tapping the
// real controls at their centres:
// - on the start screen, once the level is ready, it presses the play
//   control and plays on with its input policy;
// - on an end screen it taps the buttons it finds by name in the UI tree
//   (claim, which reads "BLEND" for a finished cocktail, then sell; or
//   retry), each once it has stood ready for `settleFrames`, as a player
//   who reads the screen would;
// - in the chest room, which covers the end screen after every few wins,
//   it uses each key on the next closed chest and then declines the room.
class PlayerFinger {
public:
    static constexpr std::array<const char*, 3> kEndButtons{"claim", "sell", "retry"};

    explicit PlayerFinger(InputPolicy::Kind kind) : kind_(kind) {}

    // Queues this frame's pointer events; `frame` is the frame about to run.
    void BeforeFrame(long long frame, InputState& input);
    // The button whose tap was released before the frame that just ran (its
    // click has landed), once; empty otherwise.
    std::string TakeTapped();

    int settleFrames = 30;

private:
    void Tap(InputState& input, const char* name, Vec2 at);
    // Taps `button` once it has stood ready for settleFrames; true on the tap.
    bool SettledTap(InputState& input, const char* name, const Node& button);
    // The chest room's tap, when the room is open (true then).
    bool ChestRoomTap(InputState& input);

    InputPolicy::Kind kind_;
    std::unique_ptr<InputPolicy> play_;  // the current level's policy
    // The scene load that built the level being played. A level is told
    // apart by its load, never by its controller's address: the next
    // level's controller may be allocated where the last one was.
    int levelLoad_ = -1;
    bool liftedAfterPlay_ = false;
    const Node* waitingFor_ = nullptr;  // the button standing ready
    int readyFrames_ = 0;
    std::string pressed_;  // a button tap in progress: lifted before the next frame
    Vec2 pressedAt_;
    std::string tapped_;
};

// The node named `name` in the current game scene's UI tree, or null.
Node* FindUiNode(const std::string& name);
// Shown, interactable and grown to its full size.
bool Tappable(const Node* button);
// The centre of a UI node in screen pixels.
Vec2 ScreenCentre(const Node& node);
