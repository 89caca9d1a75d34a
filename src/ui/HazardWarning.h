#pragma once
#include <cstdint>

#include "platform/scene/Component.h"

class Node;
class UIText;

// The warning of a hazard met for the first time: at the start of a level
// that holds a kind of hazard never warned of before, a one-line plate under
// the start screen's hint names it ("WATCH OUT: SPINNING BARS!"); several
// new kinds take turns. A kind counts as warned once its line has been up
// for kReadSeconds, and the save remembers it (a bit per kind under
// PrefKeys::hazardsWarned), so it never shows again. A line stays up for
// kShowSeconds; time under the customise screen (the start screen faded
// out) does not count. The warning goes with the start screen when play
// starts.
class HazardWarning : public Component {
public:
    // The kinds, in the order they take turns. A kind's number is its bit in
    // the save: append new kinds, never reorder.
    enum class Hazard : uint8_t { SpinningBars, Spikes, Walls, Gates, Blocks };
    static constexpr int kHazardCount = 5;

    static constexpr float kReadSeconds = 1;
    static constexpr float kShowSeconds = 3;

    static const char* WarningText(Hazard hazard);
    static constexpr int Bit(Hazard hazard) { return 1 << int(hazard); }
    // The kinds of hazard built under `level`, as bits.
    static int HazardsIn(const Node& level);

    Node* plate = nullptr;   // authored: hidden between lines and at the end
    UIText* label = nullptr;  // authored
    int pending = 0;          // kinds still to show, as bits

    void Update() override;
    // The kind on show, if any.
    bool showing() const { return current_ >= 0; }
    Hazard current() const { return Hazard(current_); }

    // Puts the warning under the plate named "cue" (the start screen's hint,
    // and its hand if one was built) in `canvasRoot` when `level` holds a kind not yet warned of;
    // otherwise does nothing and returns null.
    static HazardWarning* Build(Node& canvasRoot, const Node* level);

private:
    int current_ = -1;
    float shownFor_ = 0;
    bool counted_ = false;
    // Puts up the next pending kind; false when none is left.
    bool ShowNext();
};
