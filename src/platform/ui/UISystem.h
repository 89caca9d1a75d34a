#pragma once
#include <vector>

#include "common/Mat4.h"
#include "common/Vec2.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Object.h"
#include "platform/ui/Rect2.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UIPointer.h"

class Canvas;
class Node;
class PushButton;
class ScrollView;
class UIGraphic;

// Routes the primary pointer to the UI, once per frame right after the input
// edges (SystemSlot::Ui), before any Start or Update hook of that frame.
//
// Hit testing: the topmost raycast-target graphic under the point wins.
// Drawing order is depth first through each canvas (a node before its
// children, later siblings above earlier ones; canvases by sortingOrder), so
// hits are searched in exactly the reverse order. Inactive nodes, disabled
// graphics, subtrees of panels with blocksRaycasts off and points outside an
// enclosing UIRectMask or off the screen are not hit. The hit goes to
// the nearest PushButton (press) and the nearest ScrollView (drag) on the
// graphic's node or above it.
//
// Per press: pointer down to the button; enter / exit as the finger leaves
// and returns; on release pointer up, then click if it lifted over the same
// button. Once the finger has moved dragThreshold canvas units, a scroll view
// under the press begins a drag, and the press on a button inside it ends
// (pointer up, no click). Then drag on every move and drag end on release.
//
// The UI does not consume the pointer: Input::PointerWentDown() and friends
// report every press, over UI or not; the game asks IsPointerOverUI() when
// it must tell them apart.
class UISystem : public EngineSystem {
public:
    // The running engine's UI system, installed on first use.
    static UISystem& Current();
    // The running engine's UI system if there is one.
    static UISystem* Find();
    // True if the pointer's latest event this frame or before (a press, move
    // or release) was over a raycast-target graphic.
    static bool IsPointerOverUI();

    UISystem();

    float dragThreshold = 10;  // canvas units

    void Step(float deltaTime) override;
    void OnSceneUnloaded() override;

    // The topmost raycast-target graphic at a point in canvas units, or null.
    UIGraphic* Raycast(Vec2 canvasPoint) const;
    bool pointerOverUI() const { return overUI_; }

    // Every visible graphic in draw order; `out` is cleared and refilled (its
    // capacity is reused, so a steady UI allocates nothing).
    void CollectDrawItems(std::vector<UIDrawItem>& out) const;

    // Registration, done by the components themselves when enabled.
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddScrollView(ScrollView& s);
    void RemoveScrollView(ScrollView& s);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

private:
    struct Press {
        bool down = false;
        Vec2 pressPosition, position;
        Weak<PushButton> button;
        bool inside = false;
        bool eligibleForClick = false;
        Weak<ScrollView> scroll;
        bool dragging = false;
    };

    void PointerDown(Vec2 p, Vec2 screen);
    void PointerMove(Vec2 p, Vec2 screen);
    void PointerUp(Vec2 p, Vec2 screen);
    UIPointer MakePointer(Vec2 p, Vec2 screen, Vec2 previous) const;
    // Sorted canvases, topmost last.
    void SortCanvases() const;
    bool HitNode(const Node& n, const Mat4& parentWorld, Vec2 parentSize, Rect2 clip, Vec2 p,
                 UIGraphic*& hit) const;
    void DrawNode(const Node& n, const Mat4& parentWorld, Vec2 parentSize, Rect2 clip, float alpha,
                  std::vector<UIDrawItem>& out) const;

    // Sorted lazily by sortingOrder (which may change at any time).
    mutable std::vector<Canvas*> canvases_;
    std::vector<ScrollView*> scrollViews_;
    Press press_;
    bool overUI_ = false;
};
