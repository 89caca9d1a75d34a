/*
 * Feeds the frame's pointer events to buttons and scroll views, and flattens the canvas trees into
 * a draw list. Step sorts and fits the canvases, routes the events in order, then advances the
 * scroll views. press_ carries one press from down to up; its weak handles are checked again
 * before each hook call, since an earlier hook may have disabled the component. HitNode and
 * DrawNode walk the same trees with the same matrices, parent sizes and mask clips but in opposite
 * order, so a layout change in one needs the same change in the other.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIRectMask.h"

namespace {
// The search starts at n itself. A disabled component does not stop it: an enabled one further up
// is still found.
template <class T>
T* NearestUp(Node* n) {
    for (; n; n = n->parent())
        if (T* t = n->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// A button or scroll view that is destroyed or disabled in mid-press comes out as null here and so
// gets no further calls.
template <class T>
T* Live(const Weak<T>& w) {
    T* t = w.Get();
    return t && t->isActiveAndEnabled() ? t : nullptr;
}

bool Within(const Node* n, const Node* root) { return n == root || (n && n->IsChildOf(root)); }

Mat4 LocalMatrix(const Node& n) { return Mat4::TRS(n.localPosition, n.localRotation, n.localScale); }
}  // namespace

UISystem& UISystem::Current() { return Engine::Current().SystemOf<UISystem>(SystemSlot::Ui); }

UISystem* UISystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    // dynamic_cast turns both a null and a system of another type into null.
    return dynamic_cast<UISystem*>(Engine::Current().System(SystemSlot::Ui));
}

bool UISystem::IsPointerOverUI() {
    UISystem* ui = Find();
    return ui && ui->overUI_;
}

UISystem::UISystem() {
    canvases_.reserve(8);
    scrollViews_.reserve(16);
}

// Adding twice has no effect. The list holds plain pointers, so a canvas must be removed before it
// is destroyed.
void UISystem::AddCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UISystem::RemoveCanvas(Canvas& c) { canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &c), canvases_.end()); }

void UISystem::AddScrollView(ScrollView& s) {
    if (std::find(scrollViews_.begin(), scrollViews_.end(), &s) == scrollViews_.end()) scrollViews_.push_back(&s);
}

void UISystem::RemoveScrollView(ScrollView& s) {
    scrollViews_.erase(std::remove(scrollViews_.begin(), scrollViews_.end(), &s), scrollViews_.end());
}

void UISystem::SortCanvases() const {
    // Insertion sort: stable (equal orders keep their enable order) and free
    // of the temporary buffer std::stable_sort may allocate.
    auto& v = canvases_;
    // The strict comparison keeps equal orders in place: 2, 0, 2, 1 becomes 0, 1, 2, 2 with the
    // first 2 still ahead of the second. A list already in order costs one comparison per step.
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && v[j - 1]->sortingOrder > v[j]->sortingOrder; --j) std::swap(v[j - 1], v[j]);
}

void UISystem::OnSceneUnloaded() {
    // The press is dropped silently: no pointer up and no drag end is sent for it.
    press_ = {};
    overUI_ = false;
    canvases_.clear();
    scrollViews_.clear();
}

void UISystem::Step(float) {
    Engine& engine = Engine::Current();
    SortCanvases();
    // A resized window or a turned phone lays every canvas out again before
    // this frame's touches are tested against it.
    const Rect2 area = Canvas::CurrentLayoutArea();
    for (Canvas* c : canvases_) c->FitArea(area);
    for (const PointerEvent& e : engine.input().frameEvents()) {
        Vec2 p = Canvas::ScreenToCanvas(e.position);
        switch (e.kind) {
            case PointerEvent::Kind::Down: PointerDown(p, e.position); break;
            case PointerEvent::Kind::Move: PointerMove(p, e.position); break;
            case PointerEvent::Kind::Up: PointerUp(p, e.position); break;
        }
    }
    // Scroll motion follows the real frame time: the UI keeps moving while
    // the game is slowed or paused through the time scale.
    const float dt = engine.clock().unscaledDeltaTime();
    // The index loop rereads the size on each pass, so a scroll view registered during StepMotion
    // does not invalidate the iteration.
    for (size_t i = 0; i < scrollViews_.size(); ++i) scrollViews_[i]->StepMotion(dt);
}

// Reads the press position from press_, so PointerDown fills press_ before calling this and
// PointerUp calls it before clearing press_. The third value is the movement since the last event:
// (100, 200) to (104, 197) gives (4, -3).
UIPointer UISystem::MakePointer(Vec2 p, Vec2 screen, Vec2 previous) const {
    return {p, press_.pressPosition, p - previous, screen};
}

void UISystem::PointerDown(Vec2 p, Vec2 screen) {
    // The old press ends at its last known position, where it can still produce a click. The
    // screen position is converted back because press_ stores canvas units only.
    if (press_.down) PointerUp(press_.position, Canvas::CanvasToScreen(press_.position));  // a lost release
    UIGraphic* hit = Raycast(p);
    overUI_ = hit != nullptr;
    press_ = {};
    press_.down = true;
    press_.pressPosition = press_.position = p;
    // The press stays down without a button or scroll view, so sliding onto a button later does
    // not press it; moves then only update overUI_.
    if (!hit) return;
    const UIPointer pointer = MakePointer(p, screen, p);
    Node* hitNode = &hit->node();
    PushButton* button = NearestUp<PushButton>(hitNode);
    ScrollView* scroll = NearestUp<ScrollView>(hitNode);
    press_.scroll = scroll;
    if (scroll) scroll->OnInitializePotentialDrag(pointer);
    if (button) {
        // The press state is complete before the button's hook runs.
        press_.button = button;
        press_.inside = true;
        press_.eligibleForClick = true;
        button->OnPointerDown(pointer);
    }
}

void UISystem::PointerMove(Vec2 p, Vec2 screen) {
    if (!press_.down) return;
    const Vec2 previous = press_.position;
    press_.position = p;
    UIGraphic* hit = Raycast(p);
    overUI_ = hit != nullptr;
    const UIPointer pointer = MakePointer(p, screen, previous);

    if (PushButton* button = Live(press_.button)) {
        // A graphic on the button's node or below it counts as inside; one from elsewhere that
        // covers the button counts as outside.
        bool inside = hit && Within(&hit->node(), &button->node());
        if (inside != press_.inside) {
            press_.inside = inside;
            if (inside) button->OnPointerEnter(pointer);
            else button->OnPointerExit(pointer);
        }
    }

    ScrollView* scroll = Live(press_.scroll);
    // Measures the straight distance from the press point, not the path travelled. With a
    // threshold of 10, a press at (100, 100) starts dragging at (106, 108), exactly 10 away, but
    // not at (106, 107), about 9.2 away.
    if (scroll && !press_.dragging && (p - press_.pressPosition).Length() >= dragThreshold) {
        press_.dragging = true;
        scroll->OnBeginDrag(pointer);
        // The drag takes the press over: the button is released, no click.
        if (PushButton* button = Live(press_.button)) button->OnPointerUp(pointer);
        press_.button.Reset();
        press_.eligibleForClick = false;
    }
    // The move that starts the drag also delivers its first OnDrag. The scroll view is looked up
    // again because the hooks above may have disabled it.
    if (press_.dragging)
        if (ScrollView* s = Live(press_.scroll)) s->OnDrag(pointer);
}

void UISystem::PointerUp(Vec2 p, Vec2 screen) {
    if (!press_.down) return;
    const Vec2 previous = press_.position;
    press_.position = p;
    UIGraphic* hit = Raycast(p);
    overUI_ = hit != nullptr;
    const UIPointer pointer = MakePointer(p, screen, previous);
    Press ended = press_;
    press_ = {};  // a hook may start a new press state; this one is over

    if (PushButton* button = Live(ended.button)) {
        button->OnPointerUp(pointer);
        // OnPointerUp may have disabled or destroyed the button, hence the second Live check.
        // Comparing the nearest button is stricter than the inside test: lifting over another
        // button nested in this one gives no click.
        if (ended.eligibleForClick && hit && Live(ended.button) && NearestUp<PushButton>(&hit->node()) == button)
            button->OnPointerClick(pointer);
    }
    if (ended.dragging)
        if (ScrollView* s = Live(ended.scroll)) s->OnEndDrag(pointer);
}

// Does not sort: it relies on the order left by the last Step or CollectDrawItems, so a changed
// sortingOrder counts from the next sort on.
UIGraphic* UISystem::Raycast(Vec2 p) const {
    // Anything drawn on screen can be hit, also beyond the layout area.
    const Rect2 screen = Canvas::CurrentScreenArea();
    if (!screen.Contains(p)) return nullptr;
    for (size_t i = canvases_.size(); i-- > 0;) {
        const Node& root = canvases_[i]->node();
        // Covers the ancestors of the canvas node; HitNode checks only activeSelf from here down.
        if (!root.activeInHierarchy()) continue;
        const Mat4 parentWorld = root.parent() ? root.parent()->LocalToWorld() : Mat4::Identity();
        UIGraphic* hit = nullptr;
        if (HitNode(root, parentWorld, {}, screen, p, hit)) return hit;
    }
    return nullptr;
}

// clip is passed by value, so a mask narrows it for its own subtree and not for siblings. Without
// a mask, children reaching beyond their parent's rectangle can still be hit.
bool UISystem::HitNode(const Node& n, const Mat4& parentWorld, Vec2 parentSize, Rect2 clip, Vec2 p,
                       UIGraphic*& hit) const {
    if (!n.activeSelf() || n.IsDestroying()) return false;
    if (auto* panel = n.GetComponent<UIPanel>(); panel && panel->enabled() && !panel->blocksRaycasts) return false;
    const Mat4 world = parentWorld * LocalMatrix(n);
    UIRect* rect = n.GetComponent<UIRect>();
    Rect2 local;
    if (rect) {
        local = rect->LocalRectIn(parentSize);
        if (auto* mask = n.GetComponent<UIRectMask>(); mask && mask->enabled()) {
            Vec2 c[4];
            UIRect::CornersOf(local, world, c);
            clip = Rect2::Intersect(clip, Rect2::Bounds(c));
            if (!clip.Contains(p)) return false;  // nothing below can be hit
        }
    }
    // Children of a node without a UIRect are still visited, laid out against a zero-size parent.
    const Vec2 size = rect ? local.Size() : Vec2{};
    const auto& children = n.children();
    for (size_t i = children.size(); i-- > 0;)
        if (HitNode(*children[i], world, size, clip, p, hit)) return true;
    // The node's own graphic is tested after its children because they are drawn over it.
    UIGraphic* g = n.GetComponent<UIGraphic>();
    if (g && rect && g->raycastTarget && g->enabled() && clip.Contains(p) && UIRect::LocalContains(local, world, p)) {
        hit = g;
        return true;
    }
    return false;
}

void UISystem::CollectDrawItems(std::vector<UIDrawItem>& out) const {
    out.clear();
    SortCanvases();
    const Rect2 screen = Canvas::CurrentScreenArea();
    for (Canvas* c : canvases_) {
        const Node& root = c->node();
        if (!root.activeInHierarchy()) continue;
        const Mat4 parentWorld = root.parent() ? root.parent()->LocalToWorld() : Mat4::Identity();
        DrawNode(root, parentWorld, {}, screen, 1, out);
    }
}

void UISystem::DrawNode(const Node& n, const Mat4& parentWorld, Vec2 parentSize, Rect2 clip, float alpha,
                        std::vector<UIDrawItem>& out) const {
    if (!n.activeSelf() || n.IsDestroying()) return;
    // Panel alphas multiply down the tree and include the panel node's own graphic: panels of 0.8
    // and 0.5 give 0.4, and a colour alpha of 0.5 is then drawn at 0.2.
    if (auto* panel = n.GetComponent<UIPanel>(); panel && panel->enabled()) alpha *= panel->alpha;
    const Mat4 world = parentWorld * LocalMatrix(n);
    UIRect* rect = n.GetComponent<UIRect>();
    Rect2 local;
    if (rect) {
        local = rect->LocalRectIn(parentSize);
        UIGraphic* g = n.GetComponent<UIGraphic>();
        if (g && g->enabled()) {
            UIDrawItem item;
            item.graphic = g;
            UIRect::CornersOf(local, world, item.corners);
            item.color = g->color;
            item.color.a *= alpha;
            item.clip = clip;
            out.push_back(item);
        }
        // The clip narrows only after the node's own item is stored, so the mask cuts the
        // descendants and not the graphic on the mask's node.
        if (auto* mask = n.GetComponent<UIRectMask>(); mask && mask->enabled()) {
            Vec2 c[4];
            UIRect::CornersOf(local, world, c);
            clip = Rect2::Intersect(clip, Rect2::Bounds(c));
        }
    }
    const Vec2 size = rect ? local.Size() : Vec2{};
    for (const Node* child : n.children()) DrawNode(*child, world, size, clip, alpha, out);
}
