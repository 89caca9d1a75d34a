/*
 * Derives size and position from anchors, pivot and size delta relative to the parent's rectangle.
 * The node's localPosition holds the actual placement, and the anchored position is computed from
 * it. Each layout setter therefore captures the old state, changes its field and calls Relayout,
 * which restores the anchored position and carries size or pivot changes down to the children. Hit
 * tests and corners go through the node's world matrix.
 */
#include "platform/ui/UIRect.h"

#include "platform/scene/Layers.h"
#include "platform/scene/Node.h"

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
Vec2 LerpEach(Vec2 a, Vec2 b, Vec2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
Vec2 Xy(Vec3 v) { return {v.x, v.y}; }
}  // namespace

void UIRect::Awake() { node().layer = LayerNames::UI; }

UIRect* UIRect::ParentRect() const {
    Node* p = node().parent();
    // Looks at the direct parent alone; without a UIRect there, size and pivot count as zero.
    return p ? p->GetComponent<UIRect>() : nullptr;
}

Vec2 UIRect::ParentSize() const {
    UIRect* p = ParentRect();
    return p ? p->Size() : Vec2{};
}

Vec2 UIRect::ParentPivot() const {
    UIRect* p = ParentRect();
    return p ? p->pivot_ : Vec2{};
}

// Anchors 0.1 to 0.9 in a parent 1000 wide with a size delta of -20 give 800 - 20 = 780.
Vec2 UIRect::SizeIn(Vec2 parentSize) const { return Mul(anchorMax_ - anchorMin_, parentSize) + sizeDelta_; }

Vec2 UIRect::Size() const { return SizeIn(ParentSize()); }

Vec2 UIRect::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    Vec2 parentMin = -Mul(parentPivot, parentSize);
    // The pivot picks the point between the anchors: in a parent 1000 wide with pivot 0.5, anchors
    // 0 and 1 and own pivot 0.25 give -500 + 250 = -250.
    return parentMin + Mul(parentSize, LerpEach(anchorMin_, anchorMax_, pivot_));
}

Vec2 UIRect::anchoredPosition() const {
    return Xy(node().localPosition) - AnchorReference(ParentSize(), ParentPivot());
}

void UIRect::SetAnchoredPosition(Vec2 v) {
    Vec2 p = AnchorReference(ParentSize(), ParentPivot()) + v;
    node().localPosition.x = p.x;
    node().localPosition.y = p.y;
}

// Must run before a field changes, because both the anchored position and the size depend on the
// fields.
UIRect::Before UIRect::Capture() const { return {anchoredPosition(), Size(), pivot_}; }

void UIRect::Relayout(const Before& before) {
    SetAnchoredPosition(before.anchoredPosition);
    Vec2 size = Size();
    if (!(size == before.size) || !(pivot_ == before.pivot)) KeepChildrenAnchored(before.size, before.pivot, size, pivot_);
}

void UIRect::KeepChildrenAnchored(Vec2 oldSize, Vec2 oldPivot, Vec2 newSize, Vec2 newPivot) {
    for (Node* child : node().children()) {
        UIRect* r = child->GetComponent<UIRect>();
        if (!r) continue;  // plain nodes keep their local position
        // Local position is reference plus anchored position, so moving by the change in reference
        // keeps the latter constant.
        Vec2 shift = r->AnchorReference(newSize, newPivot) - r->AnchorReference(oldSize, oldPivot);
        child->localPosition.x += shift.x;
        child->localPosition.y += shift.y;
        Vec2 childOld = r->SizeIn(oldSize);
        Vec2 childNew = r->SizeIn(newSize);
        // An unchanged child size leaves the references of its own children as they were, so the
        // descent stops there.
        if (!(childOld == childNew)) r->KeepChildrenAnchored(childOld, r->pivot_, childNew, r->pivot_);
    }
}

void UIRect::SetAnchorMin(Vec2 v) {
    Before b = Capture();
    anchorMin_ = v;
    Relayout(b);
}

void UIRect::SetAnchorMax(Vec2 v) {
    Before b = Capture();
    anchorMax_ = v;
    Relayout(b);
}

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
    Before b = Capture();
    anchorMin_ = min;
    anchorMax_ = max;
    Relayout(b);
}

void UIRect::SetPivot(Vec2 v) {
    Before b = Capture();
    pivot_ = v;
    Relayout(b);
}

void UIRect::SetSizeDelta(Vec2 v) {
    Before b = Capture();
    sizeDelta_ = v;
    Relayout(b);
}

// Size grows one for one with the size delta, so adding the missing difference reaches the target
// under any anchors.
void UIRect::SetSize(Vec2 size) { SetSizeDelta(sizeDelta_ + (size - Size())); }

Rect2 UIRect::LocalRectIn(Vec2 parentSize) const {
    Vec2 size = SizeIn(parentSize);
    Vec2 lo = -Mul(pivot_, size);
    return {lo, lo + size};
}

void UIRect::CornersOf(const Rect2& r, const Mat4& world, Vec2 (&out)[4]) {
    // LocalContains relies on this order, taking corner 3 as the right neighbour of corner 0 and
    // corner 1 as the upper one.
    const Vec2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
    for (int i = 0; i < 4; ++i) out[i] = Xy(world.MultiplyPoint({local[i].x, local[i].y, 0}));
}

bool UIRect::LocalContains(const Rect2& r, const Mat4& world, Vec2 p) {
    Vec2 c[4];
    CornersOf(r, world, c);
    // A cheap rejection before solving; a rotated rectangle's bounds also cover points outside it.
    if (!Rect2::Bounds(c).Contains(p)) return false;
    // The corners span a parallelogram c0 + s * (c3 - c0) + t * (c1 - c0);
    // the point is on it when both s and t lie in [0, 1].
    Vec2 right = c[3] - c[0], up = c[1] - c[0], d = p - c[0];
    float det = right.x * up.y - right.y * up.x;
    if (det > -1e-9f && det < 1e-9f) return false;  // squeezed to nothing (scale 0)
    // Solves for s and t by Cramer's rule: for a 100 x 50 rectangle and d = (25, 25), det is 5000,
    // s 0.25 and t 0.5.
    float s = (d.x * up.y - d.y * up.x) / det;
    float t = (right.x * d.y - right.y * d.x) / det;
    // The small tolerance keeps points on an edge inside despite rounding.
    constexpr float eps = 1e-6f;
    return s >= -eps && s <= 1 + eps && t >= -eps && t <= 1 + eps;
}

void UIRect::WorldCorners(Vec2 (&out)[4]) const { CornersOf(LocalRect(), node().LocalToWorld(), out); }

Rect2 UIRect::WorldRect() const {
    Vec2 c[4];
    WorldCorners(c);
    return Rect2::Bounds(c);
}

bool UIRect::ContainsPoint(Vec2 canvasPoint) const {
    return LocalContains(LocalRect(), node().LocalToWorld(), canvasPoint);
}
