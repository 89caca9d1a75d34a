/*
 * Connects UI properties to the generic tween entry point through pairs of plain getter and setter
 * functions. Each tween targets the component's node and carries the component's address as an
 * integer key. On every call the getter or setter looks that key up among the node's components,
 * so a removed component is never touched. The float array holds one, two or four values depending
 * on the type of the end value, and both functions of a pair must use the same layout.
 */
#include "platform/ui/UiTweens.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRect.h"

namespace {
// Takes the address as a Component, the same type Find casts back to and compares with. A key made
// from a derived pointer could differ from it.
intptr_t KeyOf(Component& c) { return reinterpret_cast<intptr_t>(&c); }

// The component a tween writes, if it is still on the node (the tween's
// target); a component can be removed before its node goes.
template <class T>
T* Find(Object& target, intptr_t key) {
    // The key is only compared until a match is found, so it may refer to a component that is
    // gone. The final cast is unchecked: T must be the type whose key was passed, and the target
    // must be a Node.
    auto* wanted = reinterpret_cast<Component*>(key);
    for (const auto& c : static_cast<Node&>(target).components())
        if (c.get() == wanted) return static_cast<T*>(wanted);
    return nullptr;
}

// Getter/setter pairs. A getter of a missing component leaves the values as
// they are; its setter writes nothing.
void GetAlpha(Object& o, intptr_t k, float* v) {
    if (auto* g = Find<UIGraphic>(o, k)) v[0] = g->color.a;
}
void SetAlpha(Object& o, intptr_t k, const float* v) {
    if (auto* g = Find<UIGraphic>(o, k)) g->color.a = v[0];
}
void GetColor(Object& o, intptr_t k, float* v) {
    if (auto* g = Find<UIGraphic>(o, k)) {
        v[0] = g->color.r;
        v[1] = g->color.g;
        v[2] = g->color.b;
        v[3] = g->color.a;
    }
}
void SetColor(Object& o, intptr_t k, const float* v) {
    if (auto* g = Find<UIGraphic>(o, k)) g->color = {v[0], v[1], v[2], v[3]};
}
void GetGroupAlpha(Object& o, intptr_t k, float* v) {
    if (auto* p = Find<UIPanel>(o, k)) v[0] = p->alpha;
}
void SetGroupAlpha(Object& o, intptr_t k, const float* v) {
    if (auto* p = Find<UIPanel>(o, k)) p->alpha = v[0];
}

void Get2(Vec2 p, float* v) {
    v[0] = p.x;
    v[1] = p.y;
}
void GetAnchorPos(Object& o, intptr_t k, float* v) {
    if (auto* r = Find<UIRect>(o, k)) Get2(r->anchoredPosition(), v);
}
// Goes through the rectangle's setter, which stores the result in the node's local position; a
// position tween on the same node would write the same place.
void SetAnchorPos(Object& o, intptr_t k, const float* v) {
    if (auto* r = Find<UIRect>(o, k)) r->SetAnchoredPosition({v[0], v[1]});
}
void GetAnchorPosX(Object& o, intptr_t k, float* v) {
    if (auto* r = Find<UIRect>(o, k)) v[0] = r->anchoredPosition().x;
}
// Rereads y on each write instead of keeping a start value, so X and Y tweens can run together: if
// the other tween has moved y to 50, writing x = 300 gives (300, 50).
void SetAnchorPosX(Object& o, intptr_t k, const float* v) {
    if (auto* r = Find<UIRect>(o, k)) r->SetAnchoredPosition({v[0], r->anchoredPosition().y});
}
void GetAnchorPosY(Object& o, intptr_t k, float* v) {
    if (auto* r = Find<UIRect>(o, k)) v[0] = r->anchoredPosition().y;
}
void SetAnchorPosY(Object& o, intptr_t k, const float* v) {
    if (auto* r = Find<UIRect>(o, k)) r->SetAnchoredPosition({r->anchoredPosition().x, v[0]});
}
void GetSizeDelta(Object& o, intptr_t k, float* v) {
    if (auto* r = Find<UIRect>(o, k)) Get2(r->sizeDelta(), v);
}
void SetSizeDelta(Object& o, intptr_t k, const float* v) {
    if (auto* r = Find<UIRect>(o, k)) r->SetSizeDelta({v[0], v[1]});
}
void GetAnchorMax(Object& o, intptr_t k, float* v) {
    if (auto* r = Find<UIRect>(o, k)) Get2(r->anchorMax(), v);
}
// Moves the upper anchor only, which resizes a stretched rectangle: with anchorMin.x 0,
// sizeDelta.x 0 and a parent 200 wide, going from 0.25 to 1 widens it from 50 to 200.
void SetAnchorMax(Object& o, intptr_t k, const float* v) {
    if (auto* r = Find<UIRect>(o, k)) r->SetAnchorMax({v[0], v[1]});
}
void GetNormalized(Object& o, intptr_t k, float* v) {
    if (auto* s = Find<ScrollView>(o, k)) Get2(s->normalizedPosition(), v);
}
void SetNormalized(Object& o, intptr_t k, const float* v) {
    if (auto* s = Find<ScrollView>(o, k)) s->SetNormalizedPosition({v[0], v[1]});
}
void GetHorizontal(Object& o, intptr_t k, float* v) {
    if (auto* s = Find<ScrollView>(o, k)) v[0] = s->horizontalNormalizedPosition();
}
void SetHorizontal(Object& o, intptr_t k, const float* v) {
    if (auto* s = Find<ScrollView>(o, k)) s->SetHorizontalNormalizedPosition(v[0]);
}
}  // namespace

Tween UiTweens::Fade(UIGraphic& g, float alpha, float duration) {
    return Tweens::To(g.node(), GetAlpha, SetAlpha, KeyOf(g), alpha, duration);
}
// Changes the panel's own factor, which the UI system multiplies into the graphics at and below
// the panel's node; their colours stay untouched.
Tween UiTweens::Fade(UIPanel& p, float alpha, float duration) {
    return Tweens::To(p.node(), GetGroupAlpha, SetGroupAlpha, KeyOf(p), alpha, duration);
}
Tween UiTweens::ColorTo(UIGraphic& g, Color to, float duration) {
    return Tweens::To(g.node(), GetColor, SetColor, KeyOf(g), to, duration);
}
Tween UiTweens::AnchorPos(UIRect& r, Vec2 to, float duration) {
    return Tweens::To(r.node(), GetAnchorPos, SetAnchorPos, KeyOf(r), to, duration);
}
Tween UiTweens::AnchorPosX(UIRect& r, float to, float duration) {
    return Tweens::To(r.node(), GetAnchorPosX, SetAnchorPosX, KeyOf(r), to, duration);
}
Tween UiTweens::AnchorPosY(UIRect& r, float to, float duration) {
    return Tweens::To(r.node(), GetAnchorPosY, SetAnchorPosY, KeyOf(r), to, duration);
}
Tween UiTweens::SizeDelta(UIRect& r, Vec2 to, float duration) {
    return Tweens::To(r.node(), GetSizeDelta, SetSizeDelta, KeyOf(r), to, duration);
}
Tween UiTweens::AnchorMax(UIRect& r, Vec2 to, float duration) {
    return Tweens::To(r.node(), GetAnchorMax, SetAnchorMax, KeyOf(r), to, duration);
}
Tween UiTweens::NormalizedPos(ScrollView& s, Vec2 to, float duration) {
    return Tweens::To(s.node(), GetNormalized, SetNormalized, KeyOf(s), to, duration);
}
Tween UiTweens::HorizontalNormalizedPos(ScrollView& s, float to, float duration) {
    return Tweens::To(s.node(), GetHorizontal, SetHorizontal, KeyOf(s), to, duration);
}
