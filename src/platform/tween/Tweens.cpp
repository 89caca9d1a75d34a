/*
 * Turns requests to animate a node's placement or an object's floats into TweenSystem::Start
 * calls, each made of a getter, a setter, a key, end floats and a kind. The getters and setters
 * are stateless functions that share one signature, so what tells one property from another is the
 * function pair plus the key, which carries nothing, an axis index or a field's address. Calls
 * that need more than Start accepts add flags, parameters or path points through the returned
 * handle straight afterwards, before the tween first advances. No state is kept here: records and
 * side data live in the current TweenSystem.
 */
#include "platform/tween/Tweens.h"

#include <cstring>

#include "common/Quat.h"
#include "platform/scene/Node.h"
#include "platform/tween/TweenSystem.h"

namespace {
// The cast is unchecked, so the getters and setters that use it may only be paired with a target
// that really is a Node.
Node& AsNode(Object& o) { return static_cast<Node&>(o); }

void Store3(Vec3 p, float* v) {
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
}
Vec3 Load3(const float* v) { return {v[0], v[1], v[2]}; }

void GetPosition(Object& o, intptr_t, float* v) { Store3(AsNode(o).Position(), v); }
void SetPosition(Object& o, intptr_t, const float* v) { AsNode(o).SetPosition(Load3(v)); }
void GetPositionAxis(Object& o, intptr_t axis, float* v) { v[0] = AsNode(o).Position()[int(axis)]; }
// Reads the whole world position, replaces one component and writes it back. The other two keep
// whatever they hold at that moment, so an x tween and a y tween on the same node can run
// together.
void SetPositionAxis(Object& o, intptr_t axis, const float* v) {
    Node& n = AsNode(o);
    Vec3 p = n.Position();
    p[int(axis)] = v[0];
    n.SetPosition(p);
}
void GetLocalPosition(Object& o, intptr_t, float* v) { Store3(AsNode(o).localPosition, v); }
void SetLocalPosition(Object& o, intptr_t, const float* v) { AsNode(o).localPosition = Load3(v); }
void GetLocalPositionAxis(Object& o, intptr_t axis, float* v) { v[0] = AsNode(o).localPosition[int(axis)]; }
void SetLocalPositionAxis(Object& o, intptr_t axis, const float* v) { AsNode(o).localPosition[int(axis)] = v[0]; }
void GetEuler(Object& o, intptr_t, float* v) { Store3(AsNode(o).EulerAngles(), v); }
void SetEuler(Object& o, intptr_t, const float* v) { AsNode(o).SetRotation(Quat::Euler(Load3(v))); }
void GetLocalEuler(Object& o, intptr_t, float* v) { Store3(AsNode(o).LocalEulerAngles(), v); }
void SetLocalEuler(Object& o, intptr_t, const float* v) { AsNode(o).localRotation = Quat::Euler(Load3(v)); }
void GetLocalRotation(Object& o, intptr_t, float* v) {
    const Quat& q = AsNode(o).localRotation;
    v[0] = q.x;
    v[1] = q.y;
    v[2] = q.z;
    v[3] = q.w;
}
// Floats blended or computed one by one need not form a unit quaternion, so the length is restored
// before the value becomes a rotation.
void SetLocalRotation(Object& o, intptr_t, const float* v) {
    AsNode(o).localRotation = Quat{v[0], v[1], v[2], v[3]}.Normalized();
}
void GetLocalScale(Object& o, intptr_t, float* v) { Store3(AsNode(o).localScale, v); }
void SetLocalScale(Object& o, intptr_t, const float* v) { AsNode(o).localScale = Load3(v); }

// Here the key is the address of the first float and the object is ignored. N floats are copied
// from there, so the components must lie next to each other in memory, and the field must stay in
// place as long as the tween can run.
template <int N>
void GetField(Object&, intptr_t key, float* v) {
    std::memcpy(v, reinterpret_cast<const float*>(key), sizeof(float) * N);
}
// Does nothing but store the floats, which is the condition for also handing Start the field
// address for direct writes.
template <int N>
void SetField(Object&, intptr_t key, const float* v) {
    std::memcpy(reinterpret_cast<float*>(key), v, sizeof(float) * N);
}
intptr_t KeyOf(float* field) { return reinterpret_cast<intptr_t>(field); }

TweenSystem& Sys() { return TweenSystem::Current(); }

// Shared start for the three-float node tweens, with key 0 because their getters and setters
// ignore it. Pass `field` only when `set` is a plain store to that address; otherwise leave it
// null so that the setter runs.
Tween Start3(Node& node, TweenGetter get, TweenSetter set, Vec3 to, float duration,
             TweenKind kind = TweenKind::Values, float* field = nullptr) {
    const float end[3] = {to.x, to.y, to.z};
    return Sys().Start(node, get, set, 0, end, 3, duration, kind, field);
}
}  // namespace

Tween Tweens::To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, const float* end, int count,
                 float duration) {
    return Sys().Start(target, get, set, key, end, count, duration);
}
// `end` is a by-value parameter, so its address serves as a one-float array for the length of the
// call.
Tween Tweens::To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, float end, float duration) {
    return Sys().Start(target, get, set, key, &end, 1, duration);
}
Tween Tweens::To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, Vec2 end, float duration) {
    const float v[2] = {end.x, end.y};
    return Sys().Start(target, get, set, key, v, 2, duration);
}
Tween Tweens::To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, Vec3 end, float duration) {
    const float v[3] = {end.x, end.y, end.z};
    return Sys().Start(target, get, set, key, v, 3, duration);
}
Tween Tweens::To(Object& target, TweenGetter get, TweenSetter set, intptr_t key, Color end, float duration) {
    const float v[4] = {end.r, end.g, end.b, end.a};
    return Sys().Start(target, get, set, key, v, 4, duration);
}

// Field tweens give the system the field too, which it then writes directly.
Tween Tweens::ToField(Object& owner, float& field, float end, float duration) {
    return Sys().Start(owner, GetField<1>, SetField<1>, KeyOf(&field), &end, 1, duration, TweenKind::Values, &field);
}
Tween Tweens::ToField(Object& owner, Vec2& field, Vec2 end, float duration) {
    const float v[2] = {end.x, end.y};
    return Sys().Start(owner, GetField<2>, SetField<2>, KeyOf(&field.x), v, 2, duration, TweenKind::Values, &field.x);
}
Tween Tweens::ToField(Object& owner, Vec3& field, Vec3 end, float duration) {
    const float v[3] = {end.x, end.y, end.z};
    return Sys().Start(owner, GetField<3>, SetField<3>, KeyOf(&field.x), v, 3, duration, TweenKind::Values, &field.x);
}
Tween Tweens::ToField(Object& owner, Color& field, Color end, float duration) {
    const float v[4] = {end.r, end.g, end.b, end.a};
    return Sys().Start(owner, GetField<4>, SetField<4>, KeyOf(&field.r), v, 4, duration, TweenKind::Values, &field.r);
}

Tween Tweens::Move(Node& node, Vec3 to, float duration) { return Start3(node, GetPosition, SetPosition, to, duration); }
// The axis travels as the key and comes back to the getter and setter as an index. No field is
// given, since a world position has to go through SetPosition.
Tween Tweens::MoveAxis(Node& node, int axis, float to, float duration) {
    return Sys().Start(node, GetPositionAxis, SetPositionAxis, axis, &to, 1, duration);
}
Tween Tweens::LocalMove(Node& node, Vec3 to, float duration) {
    return Start3(node, GetLocalPosition, SetLocalPosition, to, duration, TweenKind::Values, &node.localPosition.x);
}
// The key and the field name the same float: axis 1 makes the setter write localPosition[1], and
// the field is the address of that element, so both routes agree. The axis must be 0, 1 or 2.
Tween Tweens::LocalMoveAxis(Node& node, int axis, float to, float duration) {
    return Sys().Start(node, GetLocalPositionAxis, SetLocalPositionAxis, axis, &to, 1, duration, TweenKind::Values,
                       &node.localPosition[axis]);
}

// The angles pass through a quaternion on each write, so there is no field to store to directly.
// With the Shortest flag, a turn from 350 to 10 degrees covers 20 degrees forward instead of 340
// back.
Tween Tweens::Rotate(Node& node, Vec3 eulerTo, float duration) {
    Tween t = Start3(node, GetEuler, SetEuler, eulerTo, duration);
    t.Record()->flags |= TweenFlag::Shortest;
    return t;
}
Tween Tweens::LocalRotate(Node& node, Vec3 eulerTo, float duration) {
    Tween t = Start3(node, GetLocalEuler, SetLocalEuler, eulerTo, duration);
    t.Record()->flags |= TweenFlag::Shortest;
    return t;
}
// The end holds angles and not a target rotation, because a quaternion cannot tell 720 degrees
// from none. The count is 4 to match the getter and setter, and the fourth end float is just
// filler.
Tween Tweens::RotateAdd(Node& node, Vec3 eulerBy, float duration) {
    // The setter takes the quaternion (four floats); `to` keeps the angles.
    const float end[4] = {eulerBy.x, eulerBy.y, eulerBy.z, 0};
    return Sys().Start(node, GetLocalRotation, SetLocalRotation, 0, end, 4, duration, TweenKind::RotateAdd);
}

Tween Tweens::Scale(Node& node, Vec3 to, float duration) {
    return Start3(node, GetLocalScale, SetLocalScale, to, duration, TweenKind::Values, &node.localScale.x);
}
Tween Tweens::Scale(Node& node, float uniform, float duration) {
    return Scale(node, Vec3{uniform, uniform, uniform}, duration);
}

// `punch` goes in as the end value, but the Offsets kind marks it as a swing relative to the base
// position, not a destination. arg[0] holds the vibrato and arg[1] the elasticity.
Tween Tweens::PunchPosition(Node& node, Vec3 punch, float duration, float vibrato, float elasticity, bool snapping) {
    Tween t = Start3(node, GetLocalPosition, SetLocalPosition, punch, duration, TweenKind::Offsets);
    TweenParams& p = Sys().Params(t.id_);
    p.arg[0] = vibrato;
    p.arg[1] = elasticity;
    if (snapping) t.Record()->flags |= TweenFlag::Snap;
    return t;
}

// Uses the same kind and setter as a punch, with the Shake flag telling them apart: arg[1] then
// means randomness in degrees, not elasticity. Setting the arguments without the flag would give
// them the wrong meaning.
Tween Tweens::ShakePosition(Node& node, float duration, Vec3 strength, float vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    Tween t = Start3(node, GetLocalPosition, SetLocalPosition, strength, duration, TweenKind::Offsets);
    TweenParams& p = Sys().Params(t.id_);
    p.arg[0] = vibrato;
    p.arg[1] = randomness;
    TweenRecord& r = *t.Record();
    r.flags |= TweenFlag::Shake;
    if (snapping) r.flags |= TweenFlag::Snap;
    if (fadeOut) r.flags |= TweenFlag::FadeOut;
    return t;
}
Tween Tweens::ShakePosition(Node& node, float duration, float strength, float vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(node, duration, Vec3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// With no waypoints nothing starts and an empty handle comes back, which also keeps
// waypoints[count - 1] in range. The last waypoint doubles as the tween's end value.
Tween Tweens::Path(Node& node, const Vec3* waypoints, int count, float duration, int subdivisions) {
    if (count < 1) return {};
    Tween t = Start3(node, GetPosition, SetPosition, waypoints[count - 1], duration, TweenKind::Path);
    // At least one sample per segment is kept, so 0 or a negative number becomes 1.
    Sys().Params(t.id_).subdivisions = uint16_t(subdivisions < 1 ? 1 : subdivisions);
    // Point 0 is the start, filled in when the tween starts running.
    std::vector<Vec3>& points = Sys().Points(t.id_);
    // Three waypoints give four points, with the waypoints in slots 1 to 3. The vector belongs to
    // the id and is reused, so slot 0 means nothing until the start is filled in.
    points.resize(size_t(count) + 1);
    std::copy(waypoints, waypoints + count, points.begin() + 1);
    return t;
}

int Tweens::Kill(Object& target, bool complete) { return Sys().Kill(target, complete); }
bool Tweens::IsTweening(Object& target) { return Sys().IsTweening(target); }
int Tweens::KillAll(bool complete) { return Sys().KillAll(complete); }
