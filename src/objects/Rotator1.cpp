/*
 * Start copies the arc's radius from the game settings; each Update then sets p2 on that arc and
 * turns it about z, using p1 and p3 for the aim.
 */
#include "objects/Rotator1.h"

#include <cmath>

#include "common/Mathf.h"
#include "common/Quat.h"
#include "core/settings/GameSettings.h"
#include "platform/scene/Node.h"

void Rotator1::Start() {
    width = GameSettings::levelWidth;
    heigth = GameSettings::levelHeigth;
}

Vec3 Rotator1::CalculatePos(int degree) const {
    const float r = float(degree) * Mathf::Deg2Rad;
    return {width * std::sin(r), width + 0.5f - width * std::cos(r), 3};
}

float Rotator1::CalculateHeight(Vec3 startPos, Vec3 endPos) { return 0.8f * Vec3::Distance(startPos, endPos); }

float Rotator1::AngleToTarget(Vec3 t1, Vec3 t2, Vec3 p) {
    const float mx = ((t1 + t2) * 0.5f).x;
    // Subtracting 90 makes straight up zero tilt: a target directly above gives 90 - 90 = 0.
    return std::atan2(CalculateHeight(t1, t2) - p.y, mx - p.x) * Mathf::Rad2Deg - 90.0f;
}

void Rotator1::Update() {
    p2->SetPosition(CalculatePos(angle));
    p2->SetRotation(Quat::Euler(0, 0, AngleToTarget(p1->Position(), p3->Position(), p2->Position())));
}
