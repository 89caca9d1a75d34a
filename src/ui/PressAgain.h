#pragma once
#include "platform/scene/Component.h"

class UIController;

// The reminder that a finished tile wants a new press: holding on through
// the camera's move to the next tile shoots nothing. On the first levels,
// from the frame a tile completes with fruits left until the next press,
// the tutorial hint shows "PRESS AGAIN TO JUMP" ("TAP AGAIN TO JUMP" for
// the tap control), gently swelling and settling; then the hint goes back
// to what it was (shown with its own words on the very first level, hidden
// after that).
class PressAgain : public Component {
public:
    // What the reminder watches of the play, read once per frame.
    struct Play {
        bool started = false;  // the play control was touched
        bool over = false;     // the level has ended
        bool pressed = false;  // a press is shooting (false again once a tile completes)
        int tile = 0;          // tiles completed
        int ballsLeft = 0;
    };

    UIController* ui = nullptr;    // authored: owns the tutorial hint
    Play (*readPlay)() = nullptr;  // authored: the game's play, read every frame

    static constexpr const char* kHoldText = "PRESS AGAIN TO JUMP";
    static constexpr const char* kTapText = "TAP AGAIN TO JUMP";
    static constexpr float kBreathSeconds = 1.2f;  // one swell and settle
    static constexpr float kBreathScale = 0.08f;   // growth at the swell's height

    void Start() override;
    void Update() override;
    bool shown() const { return shown_; }

    // On the first levels, adds the reminder to the controller's node;
    // `readPlay` tells it the play. Otherwise does nothing and returns null.
    static PressAgain* Build(UIController& ui, Play (*readPlay)());

private:
    bool shown_ = false;
    bool hintWasShown_ = false;
    int seenTile_ = 0;
    float shownFor_ = 0;  // within the current breath
    void Show();
    void Breathe();
    void Hide();
};
