#pragma once
#include "common/Vec2.h"
#include "content/procedural/SpriteRaster.h"
#include "platform/scene/Component.h"

class Node;
class UIImage;
class UIRect;

// The start screen's pressing hand: on the first levels a hand beside the
// hint plate presses and holds, again and again, to show that play is a
// finger held down (with the tap control it taps). One loop: it moves down
// and squeezes, stays pressed while a ring spreads under the fingertip,
// lifts, and rests. The pose is
// worked out from a clock every frame, so the loop allocates nothing. It
// hides while the plate is hidden and goes with the start screen when play
// starts.
class HandHint : public Component {
public:
    UIRect* hand = nullptr;   // authored: the hand image, pivot at the fingertip
    UIImage* ring = nullptr;  // authored: the touch under the fingertip
    Node* plate = nullptr;    // authored: the hint plate it stands beside

    // The loop, in seconds.
    static constexpr float kRest = 0.5f;
    static constexpr float kDown = 0.22f;
    static constexpr float kHold = 0.9f;
    static constexpr float kTapHold = 0.1f;  // with the tap control
    static constexpr float kLift = 0.25f;
    static constexpr float Cycle(float hold) { return kRest + kDown + hold + kLift; }
    static constexpr float kDepth = 14;      // canvas units the hand moves down when pressed
    static constexpr float kSqueeze = 0.1f;  // height lost when pressed; the width loses half as much

    // How far into its press the hand is `t` seconds into a loop that stays
    // down for `hold` seconds: 0 up, 1 down.
    static float Press(float t, float hold = kHold);

    void Update() override;

    // On the first levels, puts the hand beside the plate named "cue" (the
    // start screen's hint) under `canvasRoot`; otherwise, or without such a
    // plate, does nothing and returns null.
    static HandHint* Build(Node& canvasRoot);

    // The hand's sprite, `size` pixels square: a white hand pointing up
    // with a dark outline, readable over every sky, and a pink cuff.
    static SpriteData Sprite(int size = 128);
    // Where the fingertip presses, in the sprite's space ([-1, 1], y up).
    static constexpr Vec2 kFingertip{-0.1f, 0.72f};

private:
    float time_ = 0;
    void Pose(float press, float held);
};
