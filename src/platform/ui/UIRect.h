#pragma once
#include "common/Mat4.h"
#include "common/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Rect2.h"

// The rectangle of a UI node, laid out inside its parent node's UIRect.
//
// Placement lives in the node's transform, as for every other node: the
// node's local position is its pivot point in the parent's local units
// (measured from the parent's pivot), and its local scale and rotation turn
// the rectangle about that pivot (buttons squeeze by scaling). So
// Node::Position() of a UI node is its pivot in canvas units, and position
// tweens, punches and paths work on UI nodes unchanged.
//
// The rectangle's size comes from the anchors: anchorMin/anchorMax are
// fractions of the parent rectangle (equal anchors: a fixed-size box at one
// point; different anchors: a box that stretches with the parent), and
// sizeDelta is added to the anchored span. anchoredPosition is the pivot's
// offset from the anchor reference point (the anchors' span sampled at the
// pivot); it is read from and written to the local position.
//
// Changing anchors, pivot or size keeps the anchored position of this node
// and of every descendant, so children stay attached to their anchors when a
// parent grows. A node whose parent has no UIRect is laid out in a parent
// rectangle of zero size at the parent's origin.
class UIRect final : public Component {
public:
    void Awake() override;  // puts the node on the UI layer

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Width and height in this node's local units (before its own scale).
    Vec2 Size() const;
    // Sets the size under the current anchors (adjusts sizeDelta).
    void SetSize(Vec2 size);
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }

    // The rectangle in local units with the pivot at the origin.
    Rect2 LocalRect() const { return LocalRectIn(ParentSize()); }
    // The same for a known parent size (zero when the parent has no UIRect).
    Rect2 LocalRectIn(Vec2 parentSize) const;
    // Corners in canvas units, in the order lower-left, upper-left,
    // upper-right, lower-right; they follow rotation and scale.
    void WorldCorners(Vec2 (&out)[4]) const;
    // Axis-aligned bounds of the corners, in canvas units.
    Rect2 WorldRect() const;
    // True if a point in canvas units lies on the (possibly rotated or
    // scaled) rectangle.
    bool ContainsPoint(Vec2 canvasPoint) const;

    // The UIRect of the parent node, or null.
    UIRect* ParentRect() const;

    // Helpers for code that already holds a world matrix (the UI system walks
    // the tree once and passes each node's matrix down).
    static void CornersOf(const Rect2& local, const Mat4& world, Vec2 (&out)[4]);
    static bool LocalContains(const Rect2& local, const Mat4& world, Vec2 canvasPoint);

private:
    // The anchor reference point for a parent rectangle of this size and pivot.
    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 SizeIn(Vec2 parentSize) const;
    Vec2 ParentSize() const;
    Vec2 ParentPivot() const;
    // Call around a change of anchors, pivot or sizeDelta: keeps this node's
    // anchored position and re-lays out the children if the size or pivot
    // moved.
    struct Before {
        Vec2 anchoredPosition, size, pivot;
    };
    Before Capture() const;
    void Relayout(const Before& before);
    // Keeps the children's anchored positions across a change of this
    // rectangle from (oldSize, oldPivot) to its current size and pivot.
    void KeepChildrenAnchored(Vec2 oldSize, Vec2 oldPivot, Vec2 newSize, Vec2 newPivot);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
};
