/*
 * Sets the node to 0.9 scale on each enable, then tweens it to 1 with a slight overshoot.
 */
#include "ui/EnableScaler.h"

#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"

void EnableScaler::OnEnable() {
    node().localScale = Vec3::One() * kStartScale;
    Tweens::Scale(node(), 1.0f, kSeconds).SetEase(Ease::OutBack);
}
