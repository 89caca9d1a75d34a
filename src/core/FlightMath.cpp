/*
 * Works out a leg's landing point, speed and bulge from the landing object and the leg's two ends.
 */
#include "core/FlightMath.h"

#include "core/settings/GameSettings.h"
#include "objects/GameObj.h"
#include "platform/random/Random.h"
#include "platform/scene/Node.h"

namespace FlightMath {

Vec3 CalculatePoint(const GameObj& obj, float ballRad) {
    const Vec2 c = Random::insideUnitCircle() * obj.radius;
    // The disc's z spans -radius to radius; the shift makes it 0 to 2 * radius for a basket.
    const float forward = obj.type == GameObj::ObjectType::Basket ? obj.radius : 0.0f;
    const Vec3 local(c.x, obj.addY + ballRad, c.y + forward);
    return obj.point->Rotation() * local;
}

// The two points must differ, since their distance is the divisor.
float CalculateSpeed(Vec3 startPos, Vec3 endPos) { return GameSettings::flySpeed / Vec3::Distance(startPos, endPos); }

float CalculateHeight(Vec3 startPos, Vec3 endPos) { return 0.3f * Vec3::Distance(startPos, endPos); }

}  // namespace FlightMath
