#include "objects/Finish.h"

#include <algorithm>
#include <cstring>

#include "common/Mathf.h"
#include "common/Quat.h"
#include "core/settings/LevelObjectHooks.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Node.h"

void Finish::GameStarts() { allBalls = LevelObjectHooks::FruitsPerLevel(allBalls); }

void Finish::PlayParts() {
    if (parts) parts->Play();
}

float Finish::Fill() const {
    // An empty level (no balls to fill it) reads as empty until a ball lands.
    if (allBalls <= 0) return ballInBasket > 0 ? 1.0f : 0.0f;
    return float(ballInBasket) / float(allBalls);
}

void Finish::SetStars(int lit) {
    const int count = std::min(int(stars.size()), kStars);
    for (int j = 0; j < count; ++j) {
        MeshRenderer* mr = stars[size_t(j)].mr;
        const size_t m = j < lit ? 1 : 0;
        if (!mr || m >= starMaterials.size()) continue;
        if (mr->sharedMaterial() != starMaterials[m]) mr->SetSharedMaterial(starMaterials[m]);
    }
}

float Finish::GetAngle() {
    // Fill fraction.
    const float f = Fill();
    // First threshold above it (content authors six; fewer are read safely).
    const int n = std::min({kThresholds, int(percents.size()), int(angles.size())});
    int i = 0;
    while (i < n && !(f < percents[size_t(i)])) ++i;
    // Stars from the third threshold on.
    if (i < n) {
        const int lit = std::max(i - 2, 0);
        SetStars(lit);
        if (starsNprev < lit && starsParts) starsParts->Play();
        starsNprev = lit;
    } else {
        i = n - 1;  // at or above every threshold: stars stay as they are
    }
    if (i <= 0) return angles.empty() ? 0.0f : angles[0];
    // Piecewise linear between the neighbouring angles.
    const float p0 = percents[size_t(i - 1)], p1 = percents[size_t(i)];
    const float total = float(std::max(allBalls, 1));
    float t = (float(ballInBasket) - p0 * total) / ((p1 - p0) * total);
    if (!(t >= 0)) t = 0;  // also catches NaN
    t = std::min(t, 1.0f);
    return Mathf::LerpUnclamped(angles[size_t(i - 1)], angles[size_t(i)], t);
}

float Finish::ArrowAngle() {
    const Quat q = arrowTR->Rotation();
    if (!arrowKnown_ || std::memcmp(&q, &arrowRotation_, sizeof(Quat)) != 0) {
        arrowAngle_ = q.EulerAngles().z;
        arrowRotation_ = q;
        arrowKnown_ = true;
    }
    return arrowAngle_;
}

Quat Finish::ArrowTurn(float angle) {
    if (!turnKnown_ || std::memcmp(&angle, &turnAngle_, sizeof(float)) != 0) {
        turnRotation_ = Quat::Euler(0, 0, angle);
        turnAngle_ = angle;
        turnKnown_ = true;
    }
    return turnRotation_;
}

void Finish::UPD(float /*delta*/) {
    // The arrow's current angle in -180..180.
    float a = ArrowAngle();
    if (a > 180) a -= 360;
    // A fifth of the remaining way to the target each frame.
    const float t = GetAngle();
    newAngle = a + (t - a) * 0.2f;
    arrowTR->SetRotation(ArrowTurn(newAngle));
    // The full cup sits 0.04 x cupDepthCoefficient lower.
    newAngle = -0.04f * Fill() * cupDepthCoefficient;
    cupTR->localPosition = {0, newAngle, 0};
}
