/*
 * Moves a content rectangle under a view by drag, spring and inertia. Calculations share the space
 * of the content's parent, where ComputeBounds measures both rectangles and CalculateOffset finds
 * the push that closes a gap at an end. A drag places the content relative to where it began,
 * while StepMotion measures the velocity that inertia uses after release. StepMotion therefore has
 * to run after the frame's pointer events. Most entry points check Ready first, because the
 * helpers dereference content.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"

namespace {
// An offset smaller than this (in content units) is float noise and counts
// as none.
constexpr float kNoise = 1e-4f;
// The elastic return lands exactly on the end once this close (its tail
// would otherwise creep on for seconds at sub-pixel distances).
constexpr float kLand = 0.01f;

float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Resistance of content pulled past an end: follows the finger less and less
// the further it goes, never more than one view size.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // Grows towards viewSize without reaching it: a pull of 50 on a view of 500 gives (1 - 1 /
    // 1.055) * 500, about 26.
    float r = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
    return overStretching < 0 ? -r : r;
}

// Critically damped spring towards `target`; `speed` is carried between calls.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of exp(-x), which keeps the step stable for long frames.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // never overshoot
        out = target;
        speed = 0;
    }
    return out;
}

// Converts the corners one by one before taking bounds, so rotation or scale between the two
// spaces is accounted for.
Rect2 BoundsIn(const UIRect& r, const Mat4& toSpace) {
    Vec2 c[4];
    r.WorldCorners(c);
    for (Vec2& p : c) {
        Vec3 q = toSpace.MultiplyPoint({p.x, p.y, 0});
        p = {q.x, q.y};
    }
    return Rect2::Bounds(c);
}

Mat4 WorldToLocal(const Node* space) { return space ? space->LocalToWorld().Inverse() : Mat4::Identity(); }
}  // namespace

bool ScrollView::Ready() const { return content.Get() != nullptr; }

UIRect& ScrollView::ViewRect() const {
    if (UIRect* v = viewport.Get()) return *v;
    UIRect* own = node().GetComponent<UIRect>();
    // The last fallback makes view and content the same rectangle, leaving nothing to scroll. It
    // needs content to be set.
    return own ? *own : *content.Get();
}

ScrollView::Bounds ScrollView::ComputeBounds() const {
    Mat4 toSpace = WorldToLocal(content->node().parent());
    Bounds b{BoundsIn(ViewRect(), toSpace), BoundsIn(*content, toSpace)};
    // Content smaller than the view behaves as if it were as large, grown
    // about its pivot: it rests where its pivot puts it.
    Vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = At(b.view.Size(), axis) - At(b.content.Size(), axis);
        if (excess > 0) {
            // The growth is split by the pivot: content 0..300 in a view 500 high with pivot y = 1
            // becomes -200..300, so its top stays put.
            At(b.content.min, axis) -= excess * At(pivot, axis);
            At(b.content.max, axis) += excess * (1 - At(pivot, axis));
        }
    }
    return b;
}

Vec2 ScrollView::CalculateOffset(const Bounds& b, Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const bool enabledAxis[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabledAxis[axis]) continue;
        float lo = At(b.content.min, axis) + At(delta, axis);
        float hi = At(b.content.max, axis) + At(delta, axis);
        float o = 0;
        // ComputeBounds makes content at least as large as the view, so a gap opens at one end at
        // a time. With view 0..500 and content -300..500, a delta of 350 puts lo at 50 and returns
        // -50.
        if (lo > At(b.view.min, axis)) o = At(b.view.min, axis) - lo;
        else if (hi < At(b.view.max, axis)) o = At(b.view.max, axis) - hi;
        At(offset, axis) = std::fabs(o) < kNoise ? 0 : o;
    }
    return offset;
}

Vec2 ScrollView::PointerInContentSpace(Vec2 p) const {
    Vec3 q = WorldToLocal(content->node().parent()).MultiplyPoint({p.x, p.y, 0});
    return {q.x, q.y};
}

void ScrollView::SetContentPosition(Vec2 p) {
    Vec2 cur = content->anchoredPosition();
    // A disabled axis keeps its present value, whatever the caller computed.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) content->SetAnchoredPosition(p);
}

void ScrollView::OnInitializePotentialDrag(const UIPointer&) { velocity = {}; }

void ScrollView::OnBeginDrag(const UIPointer& pointer) {
    if (!Ready()) return;
    // Both starting points are taken together, since OnDrag adds the pointer's travel since then
    // to the content's start.
    pointerStart_ = PointerInContentSpace(pointer.position);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
    onBeginDrag.Raise();
}

void ScrollView::OnDrag(const UIPointer& pointer) {
    if (!dragging_ || !Ready()) return;
    // Measured from the start of the drag rather than added up per event, so rounding and
    // rubber-band resistance do not accumulate.
    Vec2 position = contentStart_ + (PointerInContentSpace(pointer.position) - pointerStart_);
    Bounds b = ComputeBounds();
    Vec2 offset = CalculateOffset(b, position - content->anchoredPosition());
    // Adding the offset puts the content exactly at the end; Elastic then gives back a reduced
    // part of the pull, while Clamped stays there.
    position += offset;
    if (movementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0) At(position, axis) -= RubberDelta(At(offset, axis), At(b.view.Size(), axis));
    }
    SetContentPosition(position);
    onDrag.Raise();
}

void ScrollView::OnEndDrag(const UIPointer&) {
    // OnDisable clears the flag without raising onEndDrag, so a late call after it is ignored
    // here.
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Raise();
}

void ScrollView::StepMotion(float dt) {
    // The drag velocity below divides by dt, so a zero step must not get through.
    if (!Ready() || dt <= 0) return;
    const Vec2 current = content->anchoredPosition();
    if (!hasPrev_) {
        // The first step after enabling has no earlier position; starting from the current one
        // avoids a false jump in velocity.
        prevPosition_ = current;
        hasPrev_ = true;
    }
    Bounds b = ComputeBounds();
    Vec2 offset = CalculateOffset(b, {});
    if (!dragging_ && (!(offset == Vec2{}) || !(velocity == Vec2{}))) {
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = At(velocity, axis);
            const float o = At(offset, axis);
            // Past an end the spring replaces inertia on that axis and takes over its velocity, so
            // a fling runs smoothly into the return.
            if (movementType == MovementType::Elastic && o != 0) {
                if (std::fabs(o) < kLand) {
                    At(position, axis) += o;
                    v = 0;
                } else {
                    At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + o, v, elasticity, dt);
                    if (std::fabs(v) < 1) v = 0;
                }
            } else if (inertia) {
                // Raising to dt makes the slowdown independent of frame rate: at 0.135 and 1/60 s,
                // a speed of 1000 drops to about 967.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                At(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // The bounds were measured before the move, so the planned displacement is passed as the
        // delta.
        if (movementType == MovementType::Clamped) position += CalculateOffset(b, position - current);
        SetContentPosition(position);
    }
    const Vec2 now = content->anchoredPosition();
    if (dragging_ && inertia) {
        Vec2 newVelocity = (now - prevPosition_) / dt;
        // Blends in a share of the newest speed, a sixth at 60 frames per second, so one uneven
        // frame does not decide the fling and a resting finger lets it fade.
        velocity = Vec2::Lerp(velocity, newVelocity, std::min(1.0f, dt * 10));
    }
    prevPosition_ = now;
}

float ScrollView::NormalizedPosition(int axis) const {
    if (!Ready()) return 0;
    Bounds b = ComputeBounds();
    float hidden = At(b.content.Size(), axis) - At(b.view.Size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= kNoise) return At(b.view.min, axis) > At(b.content.min, axis) ? 1.0f : 0.0f;
    // With view 0..500 and content -150..650, hidden is 300 and the result is 150 / 300 = 0.5.
    return (At(b.view.min, axis) - At(b.content.min, axis)) / hidden;
}

void ScrollView::SetNormalizedPosition(float value, int axis) {
    if (!Ready()) return;
    Bounds b = ComputeBounds();
    float hidden = At(b.content.Size(), axis) - At(b.view.Size(), axis);
    float wantedMin = At(b.view.min, axis) - value * hidden;
    Vec2 p = content->anchoredPosition();
    // Shifts by the difference in lower edges: for 0.5 with 300 hidden and the view at 0, content
    // at -100 moves by -50. The value is not clamped, and disabled axes move too.
    At(p, axis) += wantedMin - At(b.content.min, axis);
    content->SetAnchoredPosition(p);
    At(velocity, axis) = 0;
}

void ScrollView::SetNormalizedPosition(Vec2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

void ScrollView::OnEnable() {
    // Content may have moved while disabled, so the old position must not feed the velocity.
    hasPrev_ = false;
    UISystem::Current().AddScrollView(*this);
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity = {};
    if (auto* ui = UISystem::Find()) ui->RemoveScrollView(*this);
}
