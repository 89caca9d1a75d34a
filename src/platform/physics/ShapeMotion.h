#pragma once
#include <cstring>

#include "platform/physics/WorldShape.h"

// How a shape got from its placement at the previous step to the current
// one. Engines only see the two placements; we assume the simplest rigid
// motion between them, a screw: a steady turn about one axis plus a slide
// along it. That is exact for a bar turning about a fixed pivot (the
// pivot may lie outside the bar, as for a blade on an arm) and reduces to a
// straight slide when the shape does not turn.
class ShapeMotion {
public:
    void Set(const WorldShape& from, const WorldShape& to) {
        from_ = from;
        to_ = to;
        Refresh();
    }
    // The placements may also be written in place, which saves copying them
    // (the physics world keeps each collider's two placements here); the
    // motion between them is then found again by Refresh.
    WorldShape& MutableFrom() { return from_; }
    WorldShape& MutableTo() { return to_; }
    // Inline up to a turn: most shapes stand still or slide.
    void Refresh() {
        moves_ = !from_.SamePlacement(to_);
        turns_ = false;
        angle_ = 0;
        if (!moves_) return;
        // The same rotation at both ends: the turn would be q * q^-1, whose
        // vector part cancels to exactly zero, so the angle is zero and this
        // is a slide. Skipping the trigonometry leaves the same state.
        if (std::memcmp(&from_.rotation, &to_.rotation, sizeof(Quat)) == 0 &&
            Quat::Dot(from_.rotation, from_.rotation) < 1e6f)
            return;
        SetTurn();
    }
    void Still(const WorldShape& at) { Set(at, at); }

    // Placement at fraction s of the step (0 = from, 1 = to). The ends are
    // inline: most shapes stand still, and sweeps ask for both ends.
    WorldShape At(float s) const {
        if (!moves_) return to_;
        if (s <= 0) return from_;
        if (s >= 1) return to_;
        return Between(s);
    }
    bool Moves() const { return moves_; }
    bool Turns() const { return turns_; }
    float Angle() const { return angle_; }  // radians over the whole step
    const WorldShape& from() const { return from_; }
    const WorldShape& to() const { return to_; }
    // Distance of a world point (at the start of the step) from the turning
    // axis; 0 when the shape does not turn.
    float DistanceFromAxis(Vec3 p) const {
        if (!turns_) return 0;
        const Vec3 d = p - pivot_;
        return (d - axis_ * Vec3::Dot(d, axis_)).Length();
    }
    // A point of the turning axis; meaningful only when the shape turns.
    Vec3 Pivot() const { return pivot_; }
    // Widest gap between the shape's path and the straight line between its
    // placements: grows the swept bounds. Inline for the many that only slide.
    float ArcSlack() const { return turns_ ? TurnSlack() : 0.0f; }

private:
    void SetTurn();  // the rest of Refresh for a turned shape
    WorldShape Between(float s) const;  // 0 < s < 1 of a motion that moves
    float TurnSlack() const;

    WorldShape from_, to_;
    Vec3 axis_, pivot_, slide_;
    float angle_ = 0;
    bool moves_ = false;
    bool turns_ = false;
};
