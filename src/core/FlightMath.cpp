#include "core/FlightMath.h"

#include <cmath>

#include "core/settings/GameSettings.h"
#include "objects/GameObj.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

namespace FlightMath {

Vec3 SampleParabola(Vec3 s, Vec3 e, float h, float t) {
    if (std::fabs(s.y - e.y) < 0.01f) e.y += 0.01f;
    const Vec3 travel = e - s;
    // The bulge direction is up = (travel x level) x level with level the
    // horizontal part of travel, turned over when the arc climbs. Written
    // out, up = (0, -dy * (dx^2 + dz^2), 0), so once normalised it is
    // straight up, or zero when its length is at most 0.00001 (the arc is
    // all but vertical).
    const float upLength = std::fabs(travel.y) * (travel.x * travel.x + travel.z * travel.z);
    Vec3 p = s + travel * t;
    if (upLength > 0.00001f) p.y += std::sin(t * kPi) * h;
    return p;
}

Vec3 CalculatePoint(const GameObj& obj, float ballRad) {
    const Vec2 c = Random::insideUnitCircle() * obj.radius;
    const float forward = obj.type == GameObj::ObjectType::Basket ? obj.radius : 0.0f;
    const Vec3 local(c.x, obj.addY + ballRad, c.y + forward);
    return obj.point->Rotation() * local;
}

float CalculateSpeed(Vec3 startPos, Vec3 endPos) { return GameSettings::flySpeed / Vec3::Distance(startPos, endPos); }

float CalculateHeight(Vec3 startPos, Vec3 endPos) { return 0.3f * Vec3::Distance(startPos, endPos); }

}  // namespace FlightMath
