/*
 * Eases numbers, vectors and node transforms a fraction of the way toward a target, and sets
 * single world coordinates. The node functions read the current transform, compute a new one and
 * write it back at once, keeping no state between calls, so progress lives wholly in the node or
 * variable passed in. Most of the easing goes through the two Ease overloads; world angles first
 * pass through ShorterWayTarget.
 */
#include "core/settings/GenericExtentions.h"

#include <cmath>

#include "common/Mathf.h"
#include "platform/scene/Node.h"

namespace {
// t is not clamped: 0 keeps current, 1 lands on target, and 1.5 from 0 toward 10 overshoots to 15.
float Ease(float current, float target, float t) { return current + (target - current) * t; }

Vec3 Ease(Vec3 current, Vec3 target, float t) { return current + (target - current) * t; }

// Moves the target by a full turn when the other way round is shorter.
float ShorterWayTarget(float current, float target) {
    // From 350 toward 10 the difference is -340, so the target becomes 370 and t 0.5 gives 360
    // instead of swinging back through 180. Only one turn is added or removed, so angles further
    // apart than that may still go the long way.
    if (target - current > 180.0f) return target - 360.0f;
    if (target - current < -180.0f) return target + 360.0f;
    return target;
}
}  // namespace

void GenericExtentions::LerpAngels(Node& node, Vec3 newRot, float t) {
    node.SetRotation(LerpedAngels(node.Rotation(), newRot, t));
}

Quat GenericExtentions::LerpedAngels(Quat current, Vec3 newRot, float t) {
    const Vec3 cur = current.EulerAngles();
    Vec3 result;
    for (int axis = 0; axis < 3; ++axis) result[axis] = Ease(cur[axis], ShorterWayTarget(cur[axis], newRot[axis]), t);
    return Quat::Euler(result);
}

void GenericExtentions::LerpLocalPosition(Node& node, Vec3 newPos, float t) {
    node.localPosition = Ease(node.localPosition, newPos, t);
}

void GenericExtentions::LerpPosition(Node& node, Vec3 newPos, float t) {
    node.SetPosition(Ease(node.Position(), newPos, t));
}

void GenericExtentions::LerpLocalAngels(Node& node, Vec3 newRot, float t) {
    node.SetLocalEulerAngles(Ease(node.LocalEulerAngles(), newRot, t));
}

void GenericExtentions::LerpRotation(Node& node, Vec3 newRot, float t) {
    Quat q = node.Rotation();
    // newRot holds raw quaternion components here, not degrees as in LerpAngels.
    q.x = Ease(q.x, newRot.x, t);
    q.y = Ease(q.y, newRot.y, t);
    q.z = Ease(q.z, newRot.z, t);
    node.SetRotation(q);
}

void GenericExtentions::LerpRotation(Node& node, Quat newQut, float t) {
    Quat q = node.Rotation();
    q = {Ease(q.x, newQut.x, t), Ease(q.y, newQut.y, t), Ease(q.z, newQut.z, t), Ease(q.w, newQut.w, t)};
    node.SetRotation(q);
}

void GenericExtentions::LerpVector(Vec3& vec, Vec3 newVec, float t) { vec = Ease(vec, newVec, t); }

void GenericExtentions::LerpVector(Vec3& vec, Vec3 newVec1, Vec3 newVec2, float t) { vec = Ease(newVec1, newVec2, t); }

// Written out because Ease has no Vec2 overload.
void GenericExtentions::LerpVector(Vec2& vec, Vec2 newVec, float t) { vec = vec + (newVec - vec) * t; }

void GenericExtentions::LerpFloat(float* f, float b, float t) { *f = Ease(*f, b, t); }

void GenericExtentions::LerpFloat(float* f, float a, float b, float t) { *f = Ease(a, b, t); }

float GenericExtentions::LerpFloat(float a, float b, float t) { return Ease(a, b, t); }

// Shifts t from [-1, 1] to [0, 1] first: with a 2 and b 6, t 0 gives 4.
float GenericExtentions::LerpFloatSin(float a, float b, float t) { return a + (b - a) * (t + 1.0f) * 0.5f; }

void GenericExtentions::LerpInt(int& f, int b, float t) {
    float v = Ease(float(f), float(b), t);
    // With t 0.1, 3 toward 10 gives 3.7 and becomes 4; truncating here too would leave it stuck at
    // 3. Going down, 10 toward 3 gives 9.3 and becomes 9.
    f = f < b ? int(std::ceil(v)) : int(v);
}

void GenericExtentions::PositionX(Node& node, float x) {
    // The setter takes a whole vector, so the current position is read first to carry the other
    // coordinates over.
    Vec3 p = node.Position();
    node.SetPosition({x, p.y, p.z});
}

void GenericExtentions::PositionY(Node& node, float y) {
    Vec3 p = node.Position();
    node.SetPosition({p.x, y, p.z});
}

void GenericExtentions::PositionZ(Node& node, float z) {
    Vec3 p = node.Position();
    node.SetPosition({p.x, p.y, z});
}

void GenericExtentions::PositionXY(Node& node, float x, float y) {
    Vec3 p = node.Position();
    node.SetPosition({x, y, p.z});
}

void GenericExtentions::PositionXZ(Node& node, float x, float z) {
    Vec3 p = node.Position();
    node.SetPosition({x, p.y, z});
}

void GenericExtentions::PositionXYZ(Node& node, float x, float y, float z) { node.SetPosition({x, y, z}); }

float GenericExtentions::Ceil(float v) { return std::ceil(v); }

float GenericExtentions::Floor(float v) { return std::floor(v); }

int GenericExtentions::CeilToInt(float v) { return int(std::ceil(v)); }

// A bare cast truncates toward zero: -2.5 would give -2, while floor gives -3.
int GenericExtentions::FloorToInt(float v) { return int(std::floor(v)); }

void GenericExtentions::Clamp01(float& f) { f = Mathf::Clamp01(f); }

bool GenericExtentions::isEquals(float var, float compare) { return Mathf::Approximately(var, compare); }
