#pragma once
#include "common/Color.h"
#include "common/Vec3.h"

class Material;
class Node;

// The few animations the level objects start, in one place: each names its
// target, duration, delay and ease the way the objects use them.
namespace ObjectTweens {

enum class Motion {
    OutElastic,    // the library's default amplitude and period
    OutElastic11,  // out-elastic, amplitude 1, period 1
    OutSine,
};

// Stops the node's running animations where they stand, or (complete) jumps
// them to their end values and runs their completion actions.
void Kill(Node& node, bool complete);
// Local scale to `target` over `duration` s, out-elastic.
void ScaleTo(Node& node, Vec3 target, float duration, float amplitude = 0, float period = 0);
// Adds `degrees` about the node's own z axis over `duration` s after
// `delay` s, in-out-elastic.
void RotateLocalZBy(Node& node, float degrees, float duration, float delay);
// Local y to `y` over `duration` s after `delay` s.
void LocalYTo(Node& node, float y, float duration, float delay, Motion motion);
// A material colour property to `color` over `duration` s with the default
// ease; the animation belongs to the material (it dies with it).
void MaterialColorTo(Material& material, int propertyId, Color color, float duration);

}  // namespace ObjectTweens
