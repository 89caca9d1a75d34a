#include "platform/physics/ShapeMotion.h"

#include <algorithm>
#include <cmath>

namespace {
// Below this turn (radians) a straight slide is close enough and avoids a
// pivot far away.
constexpr float kMinTurn = 1e-3f;

Quat AxisAngle(Vec3 unitAxis, float radians) {
    float s = std::sin(radians * 0.5f);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5f)};
}

Quat Nlerp(Quat a, Quat b, float t) {
    if (Quat::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}
}  // namespace

void ShapeMotion::SetTurn() {
    const WorldShape& from = from_;
    const WorldShape& to = to_;
    Quat r = (to.rotation * from.rotation.Inverse()).Normalized();
    if (r.w < 0) r = {-r.x, -r.y, -r.z, -r.w};
    float sinHalf = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    float angle = 2.0f * std::atan2(sinHalf, r.w);
    if (angle < kMinTurn) return;
    axis_ = Vec3{r.x, r.y, r.z} / sinHalf;
    angle_ = angle;
    turns_ = true;
    // The centre goes to R*c0 + t. Split t into a slide along the axis and a
    // part across it; the across part is a turn about a pivot p on the plane
    // through the origin: (I - R) p = t_across, solved in closed form.
    Vec3 t = to.center - r * from.center;
    slide_ = axis_ * Vec3::Dot(axis_, t);
    Vec3 across = t - slide_;
    float cotHalf = std::cos(angle * 0.5f) / std::sin(angle * 0.5f);
    pivot_ = (across + Vec3::Cross(axis_, across) * cotHalf) * 0.5f;
}

WorldShape ShapeMotion::Between(float s) const {
    WorldShape w = to_;
    if (turns_) {
        Quat r = AxisAngle(axis_, angle_ * s);
        w.center = r * (from_.center - pivot_) + pivot_ + slide_ * s;
        w.rotation = (r * from_.rotation).Normalized();
    } else {
        w.center = Vec3::Lerp(from_.center, to_.center, s);
        w.rotation = Nlerp(from_.rotation, to_.rotation, s);
    }
    w.halfExtents = Vec3::Lerp(from_.halfExtents, to_.halfExtents, s);
    w.radius = from_.radius + (to_.radius - from_.radius) * s;
    w.halfSegment = from_.halfSegment + (to_.halfSegment - from_.halfSegment) * s;
    return w;
}

float ShapeMotion::TurnSlack() const {
    float reach = DistanceFromAxis(from_.center) + std::max(from_.BoundingRadius(), to_.BoundingRadius());
    return reach * (1.0f - std::cos(std::min(angle_, 3.14159265f) * 0.5f));
}
