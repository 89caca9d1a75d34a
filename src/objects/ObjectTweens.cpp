/*
 * Wraps the tween library so that level objects pick a target and timing while the easing is set
 * here. Each call starts its animation and returns no handle, so a node's animations are stopped
 * through Kill.
 */
#include "objects/ObjectTweens.h"

#include "platform/render/Material.h"
#include "platform/render/MaterialTweens.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"

namespace ObjectTweens {

void Kill(Node& node, bool complete) { Tweens::Kill(node, complete); }

// Makes no Kill call itself: Basket completes the running animation first, so the new one starts
// from a settled scale.
void ScaleTo(Node& node, Vec3 target, float duration, float amplitude, float period) {
    Tweens::Scale(node, target, duration).SetEase(Ease::OutElastic, amplitude, period);
}

void RotateLocalZBy(Node& node, float degrees, float duration, float delay) {
    Tweens::RotateAdd(node, {0, 0, degrees}, duration).SetEase(Ease::InOutElastic).SetDelay(delay);
}

void LocalYTo(Node& node, float y, float duration, float delay, Motion motion) {
    Tween t = Tweens::LocalMoveY(node, y, duration);
    switch (motion) {
        case Motion::OutElastic:
            t.SetEase(Ease::OutElastic);
            break;
        case Motion::OutElastic11:
            t.SetEase(Ease::OutElastic, 1, 1);
            break;
        case Motion::OutSine:
            t.SetEase(Ease::OutSine);
            break;
    }
    // Applied after the switch, so the delay holds for every motion.
    t.SetDelay(delay);
}

void MaterialColorTo(Material& material, int propertyId, Color color, float duration) {
    MaterialTweens::ColorTo(material, propertyId, color, duration);
}

}  // namespace ObjectTweens
